#pragma once
// The calculator's module-level state, shared by every handler of frmCalc. The number
// being typed and every result live only in the readout's caption; these keep the rest.
#include <string>

namespace qx::calc {

extern double dblAccumulator;
extern double dblOperand;
extern int intDecimalEntered;   // -1 once the decimal key was pressed for this number
extern int intOperandCount;     // 0 or 1 between keys
extern std::string strLastAction;       // "NUMS", "OPS", "CE" or "NONE"
extern std::string strPendingOperator;  // caption of the last operator key
extern std::string strDecimalSeparator;

}  // namespace qx::calc
