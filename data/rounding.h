// The rounding of every average and deviation the reports show.
#pragma once

namespace kotena {

// Round half up on the next digit of the truncated double product.
double round1(double x);
double round2(double x);

}  // namespace kotena
