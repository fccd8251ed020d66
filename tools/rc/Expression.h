// C-style integer expressions: numbers, names, casts such as (WORD) (ignored), unary
// - ~ ! and the binary operators of C down to ?:. The same evaluator serves #if lines
// and the numbers of resource statements.
#pragma once

#include "Token.h"

#include <functional>
#include <optional>

namespace vl::rc {

struct Value {
    int64_t number = 0;
    bool isLong = false;  // some number in it had an L suffix
};

// Gives the value of a name, or nullopt for an unknown one (an error).
using NameResolver = std::function<std::optional<int64_t>(const Token& name)>;

// Binding strength of the operators, weakest first; Evaluate stops before any
// operator weaker than `weakest`.
enum class Binding { Conditional, LogicalOr, LogicalAnd, BitOr, BitXor, BitAnd, Equality, Relation, Shift, Sum, Product };

Value Evaluate(TokenCursor& cursor, const NameResolver& resolve, Binding weakest = Binding::Conditional);

// Whether the next tokens start an expression.
bool StartsExpression(const TokenCursor& cursor);

} // namespace vl::rc
