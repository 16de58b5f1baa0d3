// The floating-point model the stored design values depend on, checked where
// the program is compiled: IEEE single and double, each operation rounded to
// its own type, and no fast-math reassociation. A target that evaluated float
// expressions in wider registers (x87 without SSE) would move the last bit of
// the coefficients, so such a build stops here instead.
#pragma once

#include <cfloat>
#include <limits>

#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error \
    "float and double expressions must be evaluated in their own types (FLT_EVAL_METHOD 0); on 32-bit x86 build with -mfpmath=sse -msse2"
#endif

#ifdef __FAST_MATH__
#error "the design values depend on IEEE rounding; build without -ffast-math"
#endif

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<float>::digits == 24,
              "design values are IEEE single-precision numbers");
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::digits == 53,
              "expressions between stores are evaluated in IEEE double");
