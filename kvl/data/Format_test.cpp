/*
 * Checks the composite formatter against fixed expected texts. Most checks are table rows: a
 * FormatCase holds a composite string, its arguments and the result, and one parameterized test
 * runs them all. The tables are split by the kind of value being formatted. The separate tests at
 * the end cover what a row can't express: exceptions, a custom formatter and the direct
 * FormatNumber call.
 */
#include "kvl/data/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace KVL {
namespace {

// Rows are stored by GoogleTest and run later, so a FormatArg viewing a temporary string would
// dangle by then; string literals last for the whole program.
struct FormatCase {
  std::string format;
  std::vector<FormatArg> args;  // views into literals only
  std::string expected;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// FormatCase. It makes a failing row show its format string.
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << '"' << c.format << '"';
}

class FormatTableTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTableTest, FormatsLikeTheInvariantCulture) {
  const FormatCase& c = GetParam();
  // A vector is not convertible to FormatArg, so this call takes the span overload and the row's
  // elements become the arguments.
  EXPECT_EQ(Format(c.format, c.args), c.expected);
}

// The accented letter takes two bytes but one UTF-16 unit, so width 3 adds two spaces. The emoji
// takes four bytes and two units, so it gets one.
INSTANTIATE_TEST_SUITE_P(
    Composite, FormatTableTest,
    testing::Values(FormatCase{"{0}", {5}, "5"}, FormatCase{"a{0}b{1}c{0}", {1, "x"}, "a1bxc1"},
                    FormatCase{"{0,5}|", {42}, "   42|"}, FormatCase{"{0,-5}|", {42}, "42   |"},
                    FormatCase{"{0, 3}", {"\xC3\xA9"}, "  \xC3\xA9"},  // one UTF-16 unit
                    FormatCase{
                        "{0,3}", {"\xF0\x9F\x98\x80"}, " \xF0\x9F\x98\x80"},  // a surrogate pair
                    FormatCase{"{{{0}}}", {1}, "{1}"}, FormatCase{"{0}", {true}, "True"},
                    FormatCase{"[{0}]", {nullptr}, "[]"}, FormatCase{"{0}", {'c'}, "c"},
                    FormatCase{"{0:0.0}", {1.25}, "1.3"}));

// The C++ type of the argument sets the hex width: -1 as an int gives eight F digits, as an
// int64_t sixteen. The smallest int64_t is there because its magnitude does not fit the signed
// type.
INSTANTIATE_TEST_SUITE_P(
    Integers, FormatTableTest,
    testing::Values(
        FormatCase{"{0:N0}", {1234567}, "1,234,567"}, FormatCase{"{0:N0}", {-1234}, "-1,234"},
        FormatCase{"{0:N}", {1234}, "1,234.00"}, FormatCase{"{0:D3}", {7}, "007"},
        FormatCase{"{0:D3}", {-7}, "-007"},
        FormatCase{"{0:D}", {int64_t{-9223372036854775807LL - 1}}, "-9223372036854775808"},
        FormatCase{"{0:X}", {255}, "FF"}, FormatCase{"{0:X}", {-1}, "FFFFFFFF"},
        FormatCase{"{0:X}", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"}, FormatCase{"{0:x4}", {255}, "00ff"},
        FormatCase{"{0:X2}", {static_cast<uint8_t>(10)}, "0A"}, FormatCase{"{0:F1}", {3}, "3.0"},
        FormatCase{"{0:P0}", {1}, "100 %"}, FormatCase{"{0:E2}", {12345}, "1.23E+004"},
        FormatCase{"{0}", {UINT64_MAX}, "18446744073709551615"}, FormatCase{"{0:00}", {5}, "05"},
        FormatCase{"{0:#,##0}", {1234567}, "1,234,567"},
        FormatCase{"{0:#,##0,K}", {1234567}, "1,235K"}, FormatCase{"{0:#}", {0}, ""},
        FormatCase{"{0:+#;-#;zero}", {0}, "zero"}, FormatCase{"{0:+#;-#;zero}", {-3}, "-3"},
        FormatCase{"{0:0'%'}", {5}, "5%"}));

// G and E differ in their exponents: G3 writes 1.23E+03 with at least two digits, E2 writes
// 1.23E+003 with at least three. -0.0 and -0.001 with F2 check that a zero result carries no minus
// sign.
INSTANTIATE_TEST_SUITE_P(
    Floats, FormatTableTest,
    testing::Values(
        FormatCase{"{0}", {0.1}, "0.1"}, FormatCase{"{0}", {1.0 / 3}, "0.333333333333333"},
        FormatCase{"{0}", {1e20}, "1E+20"}, FormatCase{"{0}", {1.5e-5}, "1.5E-05"},
        FormatCase{"{0}", {0.0001}, "0.0001"}, FormatCase{"{0}", {-2.5}, "-2.5"},
        FormatCase{"{0}", {0.1f}, "0.1"}, FormatCase{"{0}", {1.0f / 3}, "0.3333333"},
        FormatCase{"{0}", {-0.0}, "0"},
        FormatCase{"{0:F2}", {0.125}, "0.13"},  // half away from zero on the decimal digits
        FormatCase{"{0:F0}", {2.5}, "3"}, FormatCase{"{0:F0}", {-2.5}, "-3"},
        FormatCase{"{0:F2}", {-0.001}, "0.00"}, FormatCase{"{0:N2}", {1234.5}, "1,234.50"},
        FormatCase{"{0:N0}", {-1234.5}, "-1,235"}, FormatCase{"{0:P1}", {0.1234}, "12.3 %"},
        FormatCase{"{0:E2}", {1234.5}, "1.23E+003"}, FormatCase{"{0:e}", {0.0}, "0.000000e+000"},
        FormatCase{"{0:G3}", {1234.5}, "1.23E+03"}, FormatCase{"{0:R}", {0.1}, "0.1"},
        FormatCase{"{0:R}", {0.1 + 0.2}, "0.30000000000000004"},
        FormatCase{"{0:0.00}", {3.14159}, "3.14"}, FormatCase{"{0:0.#}", {2.0}, "2"},
        FormatCase{"{0:0.##}", {2.456}, "2.46"}, FormatCase{"{0:.00}", {12.5}, "12.50"},
        FormatCase{"{0:0%}", {0.25}, "25%"}, FormatCase{"{0:0.0;(0.0)}", {-1.5}, "(1.5)"},
        FormatCase{"{0:0.0E+00}", {12345.0}, "1.2E+04"},
        FormatCase{"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        FormatCase{"{0}", {-std::numeric_limits<double>::infinity()}, "-Infinity"}));

// An item's format starts at its first colon, so the later colons in "mm:ss" belong to the format
// itself. A TimeSpan format needs its colons escaped, as in "hh\\:mm\\:ss".
INSTANTIATE_TEST_SUITE_P(
    DatesAndSpans, FormatTableTest,
    testing::Values(
        FormatCase{"{0:yyyyMMdd-HHmmss}", {DateTime(2020, 1, 2, 3, 4, 5)}, "20200102-030405"},
        FormatCase{
            "{0:yyyy-MM-dd HH:mm:ss}", {DateTime(2020, 12, 31, 23, 59, 58)}, "2020-12-31 23:59:58"},
        FormatCase{"{0:mm:ss}", {DateTime(2020, 1, 1, 1, 2, 3)}, "02:03"},
        FormatCase{"{0}", {DateTime(2020, 1, 2, 3, 4, 5)}, "01/02/2020 03:04:05"},
        FormatCase{"{0:ddd, dd MMM yyyy h:mm tt}",
                   {DateTime(2021, 3, 7, 15, 0, 0)},
                   "Sun, 07 Mar 2021 3:00 PM"},
        FormatCase{"{0:HH:mm:ss.FFF}", {DateTime(2021, 3, 7, 15, 0, 0)}, "15:00:00"},
        FormatCase{"{0:s}", {DateTime(2021, 3, 7, 15, 0, 0, 250)}, "2021-03-07T15:00:00"},
        FormatCase{"{0:fff}", {DateTime(2021, 3, 7, 15, 0, 0, 250)}, "250"},
        FormatCase{"{0}", {TimeSpan(1, 2, 3, 4)}, "1.02:03:04"},
        FormatCase{"{0}", {-TimeSpan(0, 0, 90)}, "-00:01:30"},
        FormatCase{"{0:hh\\:mm\\:ss}", {TimeSpan(1, 2, 3, 4)}, "02:03:04"},
        FormatCase{"{0:%d}", {TimeSpan(3, 0, 0, 0)}, "3"}));

TEST(FormatTest, MalformedFormatsThrow) {
  // Each text is formatted with one argument, so "{0} {1}" fails for the missing second one.
  // "{1000000}" already fails at the limit on the index's size.
  const std::vector<std::string> bad = {"{0} {1}", "{",    "}",   "{a}",      "{0",
                                        "{0,}",    "{0:N", "x}y", "{1000000}"};
  for (const std::string& format : bad) {
    EXPECT_THROW(Format(format, 1), FormatException) << format;
  }
  // These are well-formed items whose format does not suit the value: D takes integers alone, and
  // Q has the shape of a standard format but no meaning.
  EXPECT_THROW(Format("{0:D}", 1.5), FormatException);
  EXPECT_THROW(Format("{0:Q}", 1), FormatException);
  EXPECT_THROW(Format("{0:q}", DateTime(2020, 1, 1)), FormatException);
  EXPECT_THROW(Format("{0:hh:mm}", TimeSpan(1, 2, 3)), FormatException);  // unescaped literal
}

TEST(FormatTest, CustomArgumentsReceiveTheItemFormat) {
  FormatArg::CustomFormatter formatter = [](std::string_view format) {
    return "<" + std::string(format) + ">";
  };
  // The argument keeps a pointer to the formatter, so the formatter needs a name and must outlive
  // the call. An item without a format passes it an empty text.
  std::vector<FormatArg> args{FormatArg::Custom(formatter)};
  EXPECT_EQ(Format("{0:abc} {0}", args), "<abc> <>");
}

TEST(FormatTest, FormatNumberFormatsOneValue) {
  EXPECT_EQ(FormatNumber(1234.5, "N1"), "1,234.5");
  // The value is held as "1" with scale 7, so this also checks that the stripped zeros come back.
  EXPECT_EQ(FormatNumber(int64_t{1000000}), "1000000");
}

}  // namespace
}  // namespace KVL
