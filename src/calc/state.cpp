#include "calc/state.h"

#include "calc/calc.h"

namespace qx::calc {

double dblAccumulator = 0;
double dblOperand = 0;
int intDecimalEntered = 0;
int intOperandCount = 0;
std::string strLastAction;
std::string strPendingOperator;
std::string strDecimalSeparator;

void ResetModuleState() {
  dblAccumulator = 0;
  dblOperand = 0;
  intDecimalEntered = 0;
  intOperandCount = 0;
  strLastAction.clear();
  strPendingOperator.clear();
  strDecimalSeparator.clear();
}

}  // namespace qx::calc
