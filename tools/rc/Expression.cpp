/*
 * Evaluates integer expressions straight from the tokens, without building a tree.
 * Evaluator::Expression handles binary operators and ?: by binding strength and calls Unary for
 * each operand; Unary calls back into Expression for parentheses. Names are settled by the
 * resolver the caller passes in. Each result is wrapped to 32 bits, and the cursor is left at the
 * first token that does not belong to the expression.
 */
#include "Expression.h"

#include <array>

namespace vl::rc {

namespace {

struct BinaryOp {
    std::string_view spelling;
    Binding binding;
};

constexpr std::array kBinaryOps = {
    BinaryOp{"||", Binding::LogicalOr}, BinaryOp{"&&", Binding::LogicalAnd}, BinaryOp{"|", Binding::BitOr},
    BinaryOp{"^", Binding::BitXor},     BinaryOp{"&", Binding::BitAnd},      BinaryOp{"==", Binding::Equality},
    BinaryOp{"!=", Binding::Equality},  BinaryOp{"<", Binding::Relation},    BinaryOp{">", Binding::Relation},
    BinaryOp{"<=", Binding::Relation},  BinaryOp{">=", Binding::Relation},   BinaryOp{"<<", Binding::Shift},
    BinaryOp{">>", Binding::Shift},     BinaryOp{"+", Binding::Sum},         BinaryOp{"-", Binding::Sum},
    BinaryOp{"*", Binding::Product},    BinaryOp{"/", Binding::Product},     BinaryOp{"%", Binding::Product},
};

constexpr std::string_view kCastTypes[] = {"BYTE", "WORD", "DWORD", "UINT", "INT", "LONG", "ULONG", "SHORT",
                                           "USHORT", "int", "unsigned", "long", "short", "char"};

const BinaryOp* BinaryAt(const Token& t)
{
    if (t.kind != TokenKind::Punct)
        return nullptr;
    for (const BinaryOp& op : kBinaryOps)
        if (t.text == op.spelling)
            return &op;
    return nullptr;
}

// Looks ahead without moving the cursor. The parentheses must hold nothing but known type names,
// one or more: (unsigned long) is a cast, while (WIDTH) is left to be read as a name in
// parentheses.
bool IsCast(const TokenCursor& c)
{
    if (!c.Peek().IsPunct("(") || c.Peek(1).kind != TokenKind::Identifier)
        return false;
    size_t k = 1;
    for (; c.Peek(k).kind == TokenKind::Identifier; ++k) {
        bool known = false;
        for (std::string_view type : kCastTypes)
            known = known || c.Peek(k).text == type;
        if (!known)
            return false;
    }
    return c.Peek(k).IsPunct(")");
}

// Values are 32-bit, as the platform's compiler keeps them; signed for comparisons.
int64_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

class Evaluator {
public:
    Evaluator(TokenCursor& c, const NameResolver& resolve) : m_c(c), m_resolve(resolve) {}

    // Reads an operand, then takes operators for as long as they bind at least as strongly as
    // `weakest`. In 2 + 3 * 4 the right side of + is read from Product up and takes 3 * 4, giving
    // 14. In 10 - 4 - 3 it stops at the second minus, so 6 is formed first and the result is 3.
    Value Expression(Binding weakest)
    {
        Value left = Unary();
        for (;;) {
            // Only the weakest level takes a ?, so the right operand of a binary operator leaves
            // it to the level above. Reading the last part at the same level makes a ? b : c ? d :
            // e group to the right.
            if (weakest == Binding::Conditional && m_c.Peek().IsPunct("?")) {
                m_c.Next();
                const Value yes = Expression(Binding::Conditional);
                m_c.ExpectPunct(":");
                const Value no = Expression(Binding::Conditional);
                left = left.number ? yes : no;
                continue;
            }
            const BinaryOp* op = BinaryAt(m_c.Peek());
            // The operator is not consumed here; the caller's own loop or the code after Evaluate
            // sees it next.
            if (!op || op->binding < weakest)
                return left;
            const Token& opToken = m_c.Next();
            // Left to right: the right operand takes only operators that bind more strongly.
            const Value right = Expression(static_cast<Binding>(static_cast<int>(op->binding) + 1));
            left = Apply(opToken, left, right);
        }
    }

private:
    Value Apply(const Token& op, Value l, Value r)
    {
        const int64_t a = l.number, b = r.number;
        const std::string_view s = op.text;
        Value v{0, l.isLong || r.isLong};
        if ((s == "/" || s == "%") && b == 0)
            throw CompileError(op.at, "division by zero");
        // The operands are wrapped 32-bit values held in 64 bits, so sums and products can't
        // overflow before Wrap. Shifts work on the unsigned form and use the low five bits of the
        // count: -1 >> 28 is 15, and 1 << 33 is 2.
        v.number = s == "||" ? (a || b) : s == "&&" ? (a && b) : s == "|" ? (a | b) : s == "^" ? (a ^ b)
                 : s == "&" ? (a & b) : s == "==" ? (a == b) : s == "!=" ? (a != b) : s == "<" ? (a < b)
                 : s == ">" ? (a > b) : s == "<=" ? (a <= b) : s == ">=" ? (a >= b)
                 : s == "<<" ? int64_t(uint64_t(uint32_t(a)) << (b & 31))
                 : s == ">>" ? int64_t(uint32_t(a) >> (b & 31))
                 : s == "+" ? a + b : s == "-" ? a - b : s == "*" ? a * b : s == "/" ? a / b : a % b;
        v.number = Wrap(v.number);
        return v;
    }

    // Signs apply to the operand right after them, before any binary operator: -2 + 5 is 3.
    Value Unary()
    {
        const Token& t = m_c.Peek();
        if (t.IsPunct("-") || t.IsPunct("~") || t.IsPunct("!") || t.IsPunct("+")) {
            m_c.Next();
            Value v = Unary();
            v.number = Wrap(t.text == "-" ? -v.number : t.text == "~" ? ~v.number : t.text == "!" ? !v.number : v.number);
            return v;
        }
        // Tested before the plain parenthesis, which would take the type for a symbol. The cast is
        // stepped over and changes nothing: (BYTE)0x1FF stays 511.
        if (IsCast(m_c)) {
            while (!m_c.Peek().IsPunct(")"))
                m_c.Next();
            m_c.Next();
            return Unary();
        }
        if (m_c.SkipPunct("(")) {
            const Value v = Expression(Binding::Conditional);
            m_c.ExpectPunct(")");
            return v;
        }
        if (t.kind == TokenKind::Number) {
            m_c.Next();
            // A literal above 0x7FFFFFFF turns negative here: 0xFFFFFFFF becomes -1.
            return {Wrap(t.value), t.isLong};
        }
        if (t.kind == TokenKind::Identifier) {
            m_c.Next();
            if (const std::optional<int64_t> v = m_resolve(t))
                return {Wrap(*v), false};
            throw CompileError(t.at, "unknown symbol '" + t.text + "'");
        }
        m_c.Fail("expected a number but found " + Describe(t));
    }

    // Both are references to the caller's objects, so an Evaluator must not outlive the call that
    // made it.
    TokenCursor& m_c;
    const NameResolver& m_resolve;
};

} // namespace

Value Evaluate(TokenCursor& cursor, const NameResolver& resolve, Binding weakest)
{
    return Evaluator(cursor, resolve).Expression(weakest);
}

// Looks at one token only. An identifier counts even if the resolver would not know it.
bool StartsExpression(const TokenCursor& c)
{
    const Token& t = c.Peek();
    return t.kind == TokenKind::Number || t.kind == TokenKind::Identifier || t.IsPunct("(") || t.IsPunct("-") ||
           t.IsPunct("~") || t.IsPunct("!") || t.IsPunct("+");
}

} // namespace vl::rc
