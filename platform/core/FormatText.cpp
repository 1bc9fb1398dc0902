/*
 * Expands a printf format into a std::string. FormatTextV copies literal text, lets ReadConversion
 * parse each directive and picks a path by its letter: %f and %F use FixedPointText and the
 * padding here, while the other value conversions are rebuilt as a directive for snprintf. One
 * va_list is shared by all steps and read in format order, so each step must take exactly the type
 * its directive names, or later arguments are misread.
 */
#include "platform/core/FormatText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <locale.h>
#include <string_view>
#include <sys/types.h>
#include <type_traits>

#include "platform/core/FixedPoint.h"

namespace platform {

namespace {

// One conversion of a format: %[flags][width][.precision][length]conversion.
struct Conversion {
    std::string flags;
    // -1 stands for "not given" here and in precision, where 0 has a meaning of its own.
    int width = -1;
    int precision = -1;
    std::string length;
    char kind = '\0';
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ReadNumber(const char*& p) {
    long long n = 0;
    while (IsDigit(*p)) {
        if (n < 1'000'000'000) n = n * 10 + (*p - '0');
        ++p;
    }
    return static_cast<int>(n);
}

// Reads the conversion after a '%'; `*` widths and precisions are taken from
// the arguments. False when the format ends inside the conversion.
bool ReadConversion(const char*& p, va_list& args, Conversion& c) {
    while (*p && std::strchr("-+ #0'", *p)) c.flags += *p++;
    if (*p == '*') {
        ++p;
        c.width = va_arg(args, int);
        // A negative `*` width means left alignment: "%*d" with -5 acts as "%-5d".
        if (c.width < 0) {
            c.flags += '-';
            c.width = -c.width;
        }
    } else if (IsDigit(*p)) {
        c.width = ReadNumber(p);
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            ++p;
            c.precision = va_arg(args, int);
            // A negative `*` precision counts as not given, so the conversion's default applies.
            if (c.precision < 0) c.precision = -1;
        } else {
            // A point without digits reads as 0, so "%.f" prints no decimals.
            c.precision = ReadNumber(p);
        }
    }
    while (*p && std::strchr("hlLqjzt", *p)) c.length += *p++;
    if (!*p) return false;
    c.kind = *p++;
    return true;
}

bool Has(const Conversion& c, char flag) { return c.flags.find(flag) != std::string::npos; }

// Pads a converted field to the width; zeros go after the sign.
void AppendPadded(std::string& out, const Conversion& c, std::string_view sign, std::string_view body,
                  bool zeroPadding) {
    const size_t length = sign.size() + body.size();
    // The comparison comes before the subtraction, which would wrap around for a field already
    // longer than the width.
    const size_t pad = c.width > 0 && static_cast<size_t>(c.width) > length ? c.width - length : 0;
    // Tested first because '-' overrides '0'.
    if (Has(c, '-')) {
        out.append(sign).append(body).append(pad, ' ');
    } else if (zeroPadding && Has(c, '0')) {
        // For -1.5 under "%08.2f" the sign is "-", the body "1.50" and pad 3, giving "-0001.50".
        out.append(sign).append(pad, '0').append(body);
    } else {
        out.append(pad, ' ').append(sign).append(body);
    }
}

void AppendFixed(std::string& out, const Conversion& c, double value) {
    std::string text = FixedPointText(value, c.precision < 0 ? 6 : c.precision);
    std::string_view body(text);
    std::string_view sign;
    // The sign is split off so that padding zeros can go between it and the digits.
    if (!body.empty() && body.front() == '-') {
        sign = "-";
        body.remove_prefix(1);
    } else if (Has(c, '+')) {
        sign = "+";
    } else if (Has(c, ' ')) {
        sign = " ";
    }
    // Infinities and NaNs are padded with spaces even under the '0' flag, and get no decimal
    // point.
    const bool finite = body != "inf" && body != "nan";
    std::string decorated(body);
    if (finite && c.precision == 0 && Has(c, '#')) decorated += '.';
    if (!finite && c.kind == 'F')
        for (char& ch : decorated) ch = static_cast<char>(ch - 'a' + 'A');
    AppendPadded(out, c, sign, decorated, finite);
}

// The conversion directive with its width and precision written out, for snprintf.
std::string DirectiveOf(const Conversion& c) {
    // Values read for `*` become literal numbers, so snprintf needs just the value itself:
    // "%-*.*e" with 10 and 3 becomes "%-10.3e".
    std::string directive = "%" + c.flags;
    if (c.width >= 0) directive += std::to_string(c.width);
    if (c.precision >= 0) directive += "." + std::to_string(c.precision);
    return directive + c.length + c.kind;
}

// T must be the promoted type that the directive expects, since the compiler cannot check a format
// built at run time.
template <class T>
void AppendNative(std::string& out, const std::string& directive, T value) {
    char small[128];
    const int needed = std::snprintf(small, sizeof small, directive.c_str(), value);
    if (needed < 0) return;
    // The count excludes the terminator, so 127 characters still fit the local buffer and 128 do
    // not.
    if (static_cast<size_t>(needed) < sizeof small) {
        out.append(small, static_cast<size_t>(needed));
        return;
    }
    const size_t start = out.size();
    // snprintf also writes a terminator, so one extra byte is reserved and then cut off again.
    out.resize(start + static_cast<size_t>(needed) + 1);
    std::snprintf(out.data() + start, static_cast<size_t>(needed) + 1, directive.c_str(), value);
    out.resize(start + static_cast<size_t>(needed));
}

// glibc's floating-point conversions in the classic locale, whatever the
// process has set.
#ifdef _WIN32
// Windows' C runtime has no locale per thread of this kind; it starts in the
// classic locale, and the program sets LC_NUMERIC to "C" again at its start.
class ClassicNumbers {
public:
    ClassicNumbers() {}
};
#else
class ClassicNumbers {
public:
    ClassicNumbers() {
        // Created on first use and kept for the life of the process, so later conversions do not
        // build it again.
        static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        // uselocale changes the calling thread alone and returns what was active, which the
        // destructor puts back. Null means there is nothing to restore.
        m_previous = classic ? uselocale(classic) : static_cast<locale_t>(nullptr);
    }
    ~ClassicNumbers() {
        if (m_previous) uselocale(m_previous);
    }
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    locale_t m_previous;
};
#endif

// A wide character travels through "..." as what it is promoted to.
using PromotedWint = std::conditional_t<(sizeof(wint_t) < sizeof(int)), int, wint_t>;

// The list comes by reference so that the caller's position moves on past the value read here.
void AppendSigned(std::string& out, const Conversion& c, const std::string& directive, va_list& args) {
    if (c.length == "ll" || c.length == "q") AppendNative(out, directive, va_arg(args, long long));
    else if (c.length == "l") AppendNative(out, directive, va_arg(args, long));
    else if (c.length == "j") AppendNative(out, directive, va_arg(args, intmax_t));
    else if (c.length == "z") AppendNative(out, directive, va_arg(args, ssize_t));
    else if (c.length == "t") AppendNative(out, directive, va_arg(args, ptrdiff_t));
    else AppendNative(out, directive, va_arg(args, int));  // hh and h arrive promoted to int
}

// The directive keeps its length letters, so snprintf does the narrowing: 0x1FF under "%hhx"
// prints "ff".
void AppendUnsigned(std::string& out, const Conversion& c, const std::string& directive, va_list& args) {
    if (c.length == "ll" || c.length == "q") AppendNative(out, directive, va_arg(args, unsigned long long));
    else if (c.length == "l") AppendNative(out, directive, va_arg(args, unsigned long));
    else if (c.length == "j") AppendNative(out, directive, va_arg(args, uintmax_t));
    else if (c.length == "z") AppendNative(out, directive, va_arg(args, size_t));
    else if (c.length == "t") AppendNative(out, directive, va_arg(args, ptrdiff_t));
    else AppendNative(out, directive, va_arg(args, unsigned int));
}

}  // namespace

std::string FormatTextV(const char* format, va_list incoming) {
    std::string out;
    if (!format) return out;
    va_list args;
    // The helpers need a va_list&, which a parameter cannot bind to where va_list is an array
    // type. The copy also leaves the caller's list unread.
    va_copy(args, incoming);
    for (const char* p = format; *p;) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            out.append(p);
            break;
        }
        out.append(p, static_cast<size_t>(percent - p));
        p = percent + 1;
        Conversion c;
        // A format that ends inside a conversion loses that fragment: "50%" gives "50".
        if (!ReadConversion(p, args, c)) break;
        const std::string directive = DirectiveOf(c);
        switch (c.kind) {
        case '%': out += '%'; break;
        case 'f':
        case 'F':
            // A long double must be read as one to keep the list in step, and is then narrowed
            // because FixedPointText takes a double.
            AppendFixed(out, c,
                        c.length == "L" ? static_cast<double>(va_arg(args, long double)) : va_arg(args, double));
            break;
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            const ClassicNumbers classic;
            // Without L the length letters are dropped, so "%lg" reaches snprintf as "%g" with a
            // double.
            if (c.length == "L") AppendNative(out, directive, va_arg(args, long double));
            else
                AppendNative(out, DirectiveOf(Conversion{c.flags, c.width, c.precision, "", c.kind}),
                             va_arg(args, double));
            break;
        }
        case 'd':
        case 'i': AppendSigned(out, c, directive, args); break;
        case 'o':
        case 'u':
        case 'x':
        case 'X': AppendUnsigned(out, c, directive, args); break;
        case 'c':
            if (c.length == "l") AppendNative(out, directive, static_cast<wint_t>(va_arg(args, PromotedWint)));
            else AppendNative(out, directive, va_arg(args, int));
            break;
        case 's':
            if (c.length == "l") AppendNative(out, directive, va_arg(args, const wchar_t*));
            else AppendNative(out, directive, va_arg(args, const char*));
            break;
        case 'p': AppendNative(out, directive, va_arg(args, void*)); break;
        // The pointer is consumed to keep later arguments in step, but nothing is written through
        // it.
        case 'n': (void)va_arg(args, void*); break;
        default:
            // Not a conversion: printed as it stands.
            out.append(percent, static_cast<size_t>(p - percent));
            break;
        }
    }
    va_end(args);
    return out;
}

}  // namespace platform
