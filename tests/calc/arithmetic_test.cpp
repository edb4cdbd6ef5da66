// Extended results rounded to a double, and where that rounding first overflows.
#include "calc/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/lang/error.h"

namespace qx::calc {
namespace {

using Double = std::numeric_limits<double>;
const long double kMax = Double::max();
const long double kHalfUnit = std::ldexp(1.0L, 970);  // half the last unit of the largest

TEST(StoreTest, RoundsToTheNearestDouble) {
  const struct {
    long double result;
    double stored;
  } cases[] = {
      {0.0L, 0.0},
      {1.0L / 3.0L, 1.0 / 3.0},
      {1.0L + std::ldexp(1.0L, -53), 1.0},  // a tie goes to even
      {1.0L + std::ldexp(1.0L, -53) + std::ldexp(1.0L, -60), 1.0 + Double::epsilon()},
      {kMax, Double::max()},
      {kMax + kHalfUnit - std::ldexp(1.0L, 960), Double::max()},
      {-(kMax + kHalfUnit / 2), -Double::max()},
      {std::ldexp(1.0L, -1100), 0.0},  // below the range: nothing to report
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.stored));
    EXPECT_EQ(Store(c.result), c.stored);
  }
}

TEST(StoreTest, BeyondTheRangeOfADoubleIsOverflow) {
  const struct {
    const char* what;
    long double result;
  } cases[] = {
      {"largest plus half a unit", kMax + kHalfUnit},
      {"its negative", -(kMax + kHalfUnit)},
      {"twice the largest", kMax * 2},
      {"2^5000", std::ldexp(1.0L, 5000)},
      {"infinity", std::numeric_limits<long double>::infinity()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Store(c.result);
      ADD_FAILURE() << "no error";
    } catch (const lang::Error& e) {
      EXPECT_EQ(e.code(), lang::ErrorCode::Overflow);
    }
  }
}

}  // namespace
}  // namespace qx::calc
