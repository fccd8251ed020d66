/*
 * Formats printf-style text into a caller's buffer, with output capped at 1023 characters and a
 * terminator. wsprintfA gathers its arguments for wvsprintfA, which runs a Formatter over the
 * format string. For each '%' Parse reads one Conversion, Convert picks the handler by type, and
 * the handler fetches its argument and ends in Pad, which appends the finished field. Arguments
 * are consumed strictly in the order of the format, so a handler that read the wrong kind would
 * upset those after it.
 */
#include "Cp1252.h"
#include "errors.h"
#include "text.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The platform's formatter writes at most 1024 characters, the terminator included.
constexpr size_t kMaxOutput = 1023;

// The arguments, read by the size the format gives: 'l' and plain both mean 32 bits.
class Arguments {
public:
    // Works on a copy, which leaves the caller's va_list for the caller to end.
    explicit Arguments(va_list args) { va_copy(m_args, args); }
    ~Arguments() { va_end(m_args); }
    // Not copyable, because each va_copy must be matched by one va_end.
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    int Int() { return va_arg(m_args, int); }
    unsigned Unsigned() { return va_arg(m_args, unsigned); }
    const void* Pointer() { return va_arg(m_args, const void*); }

private:
    va_list m_args;
};

// One parsed conversion, such as "%-8.3ls"; the defaults stand for parts the format leaves out.
struct Conversion {
    bool left = false;
    bool alternate = false;
    bool zero = false;
    size_t width = 0;
    int precision = -1;  // none given
    char size = 0;       // 'h', 'l' or none
    char type = 0;
};

// Digits after a flag or a dot; more than the output can hold changes nothing.
size_t ReadNumber(const char*& p)
{
    size_t n = 0;
    while (*p >= '0' && *p <= '9') {
        // Clamped at 1024 on each digit, so a long run of digits cannot overflow and the result
        // fits an int.
        n = std::min(n * 10 + static_cast<size_t>(*p++ - '0'), kMaxOutput + 1);
    }
    return n;
}

Conversion Parse(const char*& p)
{
    Conversion c;
    // Flags may come in any order or repeat. A leading '0' counts as a flag, so "%08x" sets `zero`
    // and then reads width 8.
    for (;; ++p) {
        if (*p == '-') {
            c.left = true;
        } else if (*p == '#') {
            c.alternate = true;
        } else if (*p == '0') {
            c.zero = true;
        } else {
            break;
        }
    }
    c.width = ReadNumber(p);
    if (*p == '.') {
        ++p;
        // A dot without digits gives precision 0, which differs from the -1 of no dot.
        c.precision = static_cast<int>(ReadNumber(p));
    }
    if (*p == 'l' || *p == 'h') {
        c.size = *p++;
    }
    c.type = *p;
    // A format that ends inside a conversion leaves `p` on the terminator, so the loop in Run
    // stops there.
    if (*p) {
        ++p;
    }
    return c;
}

class Formatter {
public:
    explicit Formatter(va_list args) : m_args(args) {}

    std::string Run(const char* format)
    {
        // The limit is tested between items, so one wide field may overshoot it; the resize below
        // cuts that off.
        for (const char* p = format; *p && m_out.size() < kMaxOutput;) {
            if (*p != '%') {
                m_out.push_back(*p++);
                continue;
            }
            ++p;
            Convert(Parse(p));
        }
        m_out.resize(std::min(m_out.size(), kMaxOutput));
        // Moves the text out, so a Formatter serves for one Run.
        return std::move(m_out);
    }

private:
    void Convert(const Conversion& c)
    {
        // 'C' and 'S' are wide unless 'h' says otherwise, 'c' and 's' narrow unless 'l'.
        bool wide = (c.type == 'C' || c.type == 'S') ? c.size != 'h' : c.size == 'l';
        switch (c.type) {
        case 'c':
        case 'C':
            Character(c, wide);
            break;
        case 's':
        case 'S':
            String(c, wide);
            break;
        case 'd':
        case 'i':
            Signed(c);
            break;
        case 'u':
        case 'x':
        case 'X':
            Unsigned(c);
            break;
        case '\0':
            break;
        default:
            m_out.push_back(c.type);  // "%%" and every unknown type
            break;
        }
    }

    void Character(const Conversion& c, bool wide)
    {
        // A character passed through "..." arrives promoted to int, so it has to be read as one.
        int value = m_args.Int();
        std::string text(1, static_cast<char>(value));
        if (wide) {
            char16_t u = static_cast<char16_t>(value);
            text = vl::kernel::cp1252::Encode(std::u16string_view(&u, 1), '?', nullptr);
        }
        Pad(c, "", text, false);
    }

    void String(const Conversion& c, bool wide)
    {
        const void* arg = m_args.Pointer();
        // For strings the precision is the greatest number of characters to take, counted in wide
        // units for wide text.
        size_t max = c.precision < 0 ? std::string::npos : static_cast<size_t>(c.precision);
        std::string text;
        if (arg == nullptr) {
            text = std::string("(null)").substr(0, max);
        } else if (wide) {
            const char16_t* s = static_cast<const char16_t*>(arg);
            size_t n = 0;
            // The bound is tested before s[n] is read, so a string without a terminator works when
            // the precision stays within it.
            while (n < std::min(max, kMaxOutput) && s[n]) {
                ++n;
            }
            text = vl::kernel::cp1252::Encode(std::u16string_view(s, n), '?', nullptr);
        } else {
            const char* s = static_cast<const char*>(arg);
            text.assign(s, ::strnlen(s, std::min(max, kMaxOutput)));
        }
        Pad(c, "", text, false);
    }

    void Signed(const Conversion& c)
    {
        int value = m_args.Int();
        if (c.size == 'h') {
            // "%hd" keeps the low 16 bits with their sign: 65535 prints as -1.
            value = static_cast<short>(value);
        }
        // Negates in unsigned arithmetic, because -2147483648 has no positive int; it becomes
        // 2147483648.
        unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : unsigned(value);
        Number(c, value < 0 ? "-" : "", magnitude);
    }

    void Unsigned(const Conversion& c)
    {
        unsigned value = m_args.Unsigned();
        if (c.size == 'h') {
            value = static_cast<unsigned short>(value);
        }
        const char* prefix = "";
        // Zero gets no prefix, and neither does a decimal number.
        if (c.alternate && value != 0 && c.type != 'u') {
            prefix = c.type == 'x' ? "0x" : "0X";
        }
        Number(c, prefix, value);
    }

    void Number(const Conversion& c, const char* prefix, unsigned value)
    {
        const char* digitSet = c.type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        unsigned base = (c.type == 'x' || c.type == 'X') ? 16 : 10;
        std::string digits;
        // Produces the lowest digit first and nothing for zero, which the padding to `least` then
        // supplies.
        for (unsigned v = value; v != 0; v /= base) {
            digits.push_back(digitSet[v % base]);
        }
        // A precision is the least count of digits; without one, zero is "0".
        size_t least = c.precision < 0 ? 1 : static_cast<size_t>(c.precision);
        // 42 with precision 5 goes from "24" to "24000" and reverses to "00042". Zero with
        // precision 0 stays empty.
        if (digits.size() < least) {
            digits.append(least - digits.size(), '0');
        }
        std::reverse(digits.begin(), digits.end());
        // A given precision switches off the '0' flag, so "%08.3d" is filled with blanks.
        Pad(c, prefix, digits, c.zero && c.precision < 0);
    }

    // Lays out sign or prefix and body in the field width: blanks after the text when
    // left-aligned, zeros between prefix and digits when asked, else blanks before.
    void Pad(const Conversion& c, std::string_view prefix, std::string_view body, bool zeros)
    {
        // -42 under "%06d" has length 3 and fill 3, giving "-00042"; under "%-6d" it gives "-42"
        // and three blanks.
        size_t length = prefix.size() + body.size();
        // The comparison keeps the unsigned subtraction from wrapping; a body wider than the field
        // is not cut.
        size_t fill = c.width > length ? c.width - length : 0;
        if (!c.left && !zeros) {
            m_out.append(fill, ' ');
        }
        m_out.append(prefix);
        if (!c.left && zeros) {
            m_out.append(fill, '0');
        }
        m_out.append(body);
        if (c.left) {
            m_out.append(fill, ' ');
        }
    }

    Arguments m_args;
    std::string m_out;
};

} // namespace

int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args)
{
    if (buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (format == nullptr) {
        buffer[0] = '\0';
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The buffer's size is not known here: the caller must provide room for the text and its
    // terminator, up to 1024 bytes.
    std::string text = Formatter(args).Run(format);
    // Copies by length, since "%c" with 0 puts a NUL inside the text; the returned count includes
    // it.
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return static_cast<int>(text.size());
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    int written = wvsprintfA(buffer, format, args);
    va_end(args);
    return written;
}
