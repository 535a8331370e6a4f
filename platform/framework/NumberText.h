#pragma once
// Numbers to text and back. The results are the same under every locale: the decimal point
// is always ".", there is no digit grouping, and neither the C locale nor QLocale is read.

#include <cstdint>
#include <string>

std::string Str(std::int32_t value);

// A Double in its default form: whole numbers below 10^15 with all their digits (so that
// Val reads them back exactly); other values with up to 7 significant digits, as a plain
// decimal ("3.141593", "0.0001") or, below 10^-4 and from 10^7 on, in scientific notation
// ("1.234568e+7", "1e-5"). NaN and the infinities give "NAN", "INF" and "-INF".
std::string Str(double value);

// A Double written by a mask:
//   "#"  an optional digit: whole digits that are not needed are left out (0.5 by "###.000"
//        gives ".500"); fraction digits beyond the required ones are left out when zero;
//   "0"  a required digit;
//   "."  the decimal point, left out when no fraction digit is written;
//   "-"  where the sign of a negative value goes; a mask without one puts it before the
//        number, so a negative value is never shown as positive;
//   "e"  or "E" after the digits: scientific notation with one digit before the point and
//        the exponent written with its sign ("-#.000000e" gives "1.000000e+3" for 1000).
// The value is rounded half away from zero at the last written digit, on its shortest
// decimal form (2.675 by "#.00" gives "2.68"). A value that rounds to zero has no sign.
// Other characters of the mask are copied around the number as they stand.
std::string Format(double value, const std::string& mask);

// The longest number at the start of the text, after blanks: an optional sign, digits with
// an optional "." and fraction, and an optional exponent ("1e3"). A text without a leading
// number gives 0; an exponent mark without digits is not part of the number ("1e" gives 1).
// Too large a number gives an infinity, too small a one 0. Never throws.
double Val(const std::string& text);

// As Val, but "," is also read as the decimal point ("1,25" gives 1.25), as users who write
// decimals with a comma type them.
double CDbl(const std::string& text);
