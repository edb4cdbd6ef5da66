#pragma once
// The calculator's module-level state, shared by every handler of frmCalc. The number
// being typed and every result live only in the readout's caption; these keep the rest.
#include <string>

namespace qx::calc {

// The values at program start (numbers 0, texts empty); ResetModuleState puts them back.
struct ModuleState {
  double dblAccumulator = 0;
  double dblOperand = 0;
  int intDecimalEntered = 0;        // -1 once the decimal key was pressed for this number
  int intOperandCount = 0;          // 0 or 1 between keys
  std::string strLastAction;        // "NUMS", "OPS", "CE" or "NONE"
  std::string strPendingOperator;   // caption of the last operator key
  std::string strDecimalSeparator;
};
extern ModuleState moduleState;

// The state under the names the handlers use.
inline double& dblAccumulator = moduleState.dblAccumulator;
inline double& dblOperand = moduleState.dblOperand;
inline int& intDecimalEntered = moduleState.intDecimalEntered;
inline int& intOperandCount = moduleState.intOperandCount;
inline std::string& strLastAction = moduleState.strLastAction;
inline std::string& strPendingOperator = moduleState.strPendingOperator;
inline std::string& strDecimalSeparator = moduleState.strDecimalSeparator;

}  // namespace qx::calc
