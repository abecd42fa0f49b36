// Declarations: type aliases, named constants, display objects and arrays (their element type, storage
// and values).
#include "index/IndexParts.h"

#include "csource/Literals.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

// Size -1 means empty brackets: a one-dimensional array is then counted from its single row, so
// "byte g[] = {1,2,3}" gives 3. Size -2, an uncomputable size, gives no count. A two-dimensional
// array needs a known InnerSize, so "int t[3][4]" gives 12.
std::optional<long long> TArray::Elements() const {
    if (Size < 0)
        return Size == -1 && !TwoDimensional && !Rows.empty() ? std::optional<long long>(Rows[0].size())
                                                              : std::nullopt;
    if (!TwoDimensional)
        return Size;
    return InnerSize >= 0 ? std::optional<long long>(Size * InnerSize) : std::nullopt;
}

// Type aliases, named constants, objects (the first type each name is declared with) and arrays.
void TSketchIndex::ReadDeclarations() {
    // A name that gets two different values, or a value that cannot be computed, is dropped for
    // good. A later declaration that matches cannot bring it back. For example, N = 4 in one place
    // and N = 5 in another leaves N without a constant.
    std::unordered_set<std::string> conflicting;
    for (std::size_t i = 0; i < toks_.size(); ++i) {
        if (!IsIdentifier(i))
            continue;
        const std::string_view word = Text(i);
        // Only single-word forms count: "typedef A B;" maps B to A, and "using B = A;" does the
        // same.
        if (word == "typedef" && IsIdentifier(i + 1) && IsIdentifier(i + 2) && Is(i + 3, ";"))
            aliases_[std::string(Text(i + 2))] = std::string(Text(i + 1));
        if (word == "using" && IsIdentifier(i + 1) && Is(i + 2, "=") && IsIdentifier(i + 3) && Is(i + 4, ";"))
            aliases_[std::string(Text(i + 1))] = std::string(Text(i + 3));
        // A name followed by "=" is taken as a named constant when const or constexpr stands among
        // its type words. A member assignment ("s.x = 1") is excluded.
        if (Is(i + 1, "=") && (i == 0 || !Is(i - 1, ".")) && IsConstDeclaration(i)) {
            std::size_t end = i + 2;
            // The initialiser ends at ";" or ",", or after 30 tokens, whichever comes first.
            while (end < toks_.size() && end < i + 32 && !Is(end, ";") && !Is(end, ","))
                ++end;
            const std::string key(word);
            const auto value = Value(i + 2, end);
            if (!value || conflicting.contains(key) ||
                (constants_.contains(key) && constants_[key] != *value)) {
                constants_.erase(key);
                conflicting.insert(key);
            } else {
                constants_[key] = *value;
            }
        }
        // Every identifier is offered to ReadObject, which rejects non-declarations itself.
        ReadObject(i);
        // "x = buf[2]" is skipped here, because "=" rather than a type word, "::" or "*" comes
        // before buf.
        if (Is(i + 1, "[") && i > 0 && (IsIdentifier(i - 1) || Is(i - 1, "::") || Is(i - 1, "*")))
            ReadArray(i);
    }
}

bool TSketchIndex::IsConstDeclaration(std::size_t name) const {
    // The walk goes back only over contiguous identifiers and "::". "const int N" finds const, but
    // in "const int* p" the "*" stops the walk first.
    for (std::size_t j = name; j > 0 && (IsIdentifier(j - 1) || Is(j - 1, "::")); --j) {
        if (Text(j - 1) == "const" || Text(j - 1) == "constexpr")
            return true;
    }
    return false;
}

// "Type name(args);", "Type name = Type(args);", "Type* name;", "Type& name)" and the like: the type each
// name is declared with, and the number of constructor arguments where they are given.
void TSketchIndex::ReadObject(std::size_t type) {
    // A member access or a qualified name is a use, not a declaration.
    if (type > 0 && (Is(type - 1, ".") || Is(type - 1, "->") || Is(type - 1, "::")))
        return;
    const std::string_view typeName = Text(type);
    if (IsStatementKeyword(typeName))
        return;
    std::size_t name = type + 1;
    while (Is(name, "*") || Is(name, "&") || Is(name, "&&") || Text(name) == "const")
        ++name;
    if (!IsIdentifier(name))
        return;
    // The name must be followed by a token that can follow a declared name, which rules out
    // expressions such as "a + b".
    if (!(Is(name + 1, "(") || Is(name + 1, ";") || Is(name + 1, "=") || Is(name + 1, "{") ||
          Is(name + 1, ",") || Is(name + 1, ")") || Is(name + 1, "[")))
        return;
    // The (type, name) token pair is stored in declarations_.
    declarations_.emplace_back(static_cast<std::uint32_t>(type), static_cast<std::uint32_t>(name));
    const std::string resolved = ResolveAlias(typeName);
    int arguments = -1;
    bool numberFirst = false;
    bool numberLast = false;
    std::size_t open = name + 1;
    // In "Type name = Type(args)", the args are read as constructor arguments.
    if (Is(open, "=") && Text(open + 1) == typeName)
        open += 2;
    // This applies only when the name directly follows the type, so pointers and references get no
    // constructor count.
    if ((Is(open, "(") || Is(open, "{")) && Match(open) < toks_.size() && name == type + 1) {
        // A declaration at namespace level or in a body, not a function's parameter list: the arguments
        // are values, not "Type name" pairs.
        const auto args = SplitList(open + 1, Match(open));
        bool values = true;
        for (const auto& [b, e] : args)
            values = values && !(e - b >= 2 && IsIdentifier(e - 1) &&
                                 (IsIdentifier(e - 2) || Is(e - 2, "*") || Is(e - 2, "&")));
        if (values)
            arguments = static_cast<int>(args.size());
        numberFirst = values && !args.empty() && At(args[0].first).Kind == TTokenKind::Number;
        numberLast = values && !args.empty() && args.back().second == args.back().first + 1 &&
                     At(args.back().first).Kind == TTokenKind::Number;
    }
    // "Type name;" standing as a statement of its own means the constructor with no arguments, so
    // the count is 0.
    if (name == type + 1 && Is(name + 1, ";") &&
        (type == 0 || Is(type - 1, ";") || Is(type - 1, "}") || Is(type - 1, "{")))
        arguments = 0; // "Type name;" as a statement of its own: the constructor without arguments
    const std::string key(Text(name));
    auto [it, inserted] =
        objects_.try_emplace(key, TObject{resolved, arguments, numberFirst, numberLast, false});
    // The first class recorded for a name stays. A later, different class replaces it only when
    // the new class is in an LCD library and the old one is not. When both are in one, Conflict is
    // set; when only the old one is, OtherClass is set.
    if (!inserted && it->second.Class != resolved) {
        bool known = false;
        for (const auto& library : LcdLibraries())
            known = known || HasClass(library, resolved);
        bool knownBefore = false;
        for (const auto& library : LcdLibraries())
            knownBefore = knownBefore || HasClass(library, it->second.Class);
        if (known && !knownBefore)
            it->second = {resolved, arguments, numberFirst, numberLast, false, true};
        else if (known)
            it->second.Conflict = true;
        else if (knownBefore)
            it->second.OtherClass = true;
    } else if (!inserted && it->second.Arguments < 0) {
        it->second.Arguments = arguments;
        it->second.NumberFirst = numberFirst;
        it->second.NumberLast = numberLast;
    }
}

void TSketchIndex::ReadArray(std::size_t name) {
    TArray array;
    array.Name = std::string(Text(name));
    array.Token = name;
    std::size_t j = name + 1;
    const std::size_t close = Match(j);
    if (close >= toks_.size())
        return;
    // Size is -1 for "[]", -2 when the size cannot be computed, and otherwise the value, so
    // "[2*4]" gives 8.
    array.Size = close == j + 1 ? -1 : Value(j + 1, close).value_or(-2);
    j = close + 1;
    if (Is(j, "[")) {
        const std::size_t innerClose = Match(j);
        if (innerClose >= toks_.size())
            return;
        array.TwoDimensional = true;
        array.InnerSize = innerClose == j + 1 ? -1 : Value(j + 1, innerClose).value_or(-2);
        j = innerClose + 1;
        // Arrays of three or more dimensions are not recorded.
        if (Is(j, "["))
            return;
    }
    bool sign = false;
    bool isSigned = false;
    bool sawType = false;
    std::size_t first = name;
    // A qualified name (Icons::bell) belongs to its type's words too.
    while (first >= 2 && Is(first - 1, "::") && IsIdentifier(first - 2))
        first -= 2;
    // note classifies one type word. Only the first element type it sees sets Element and
    // ElementSize; later type words are ignored.
    auto note = [&](std::string_view word) {
        if (word == "const" || word == "constexpr") {
            array.Const = true;
        } else if (word.starts_with("PROGMEM") || word == "progmem") {
            array.Progmem = true;
        } else if (word == "unsigned" || word == "signed") {
            sign = true;
            isSigned = word == "signed";
        } else if (!sawType) {
            using E = TArray::TElement;
            if (IsOneOf(word, {"byte", "uint8_t", "boolean", "prog_uint8_t", "prog_uchar"})) {
                array.Element = E::Bytes;
                sawType = true;
            } else if (word == "char" || word == "prog_char") {
                array.Element = E::Chars;
                sawType = true;
            } else if (word == "int8_t") {
                array.Element = E::SignedChars;
                sawType = true;
            } else if (IsOneOf(word, {"int", "short", "uint16_t", "int16_t", "word"})) {
                array.Element = E::Ints;
                array.ElementSize = 2;
                sawType = true;
            } else if (IsOneOf(word, {"long", "uint32_t", "int32_t", "float"})) {
                array.Element = E::Other;
                array.ElementSize = 4;
                sawType = true;
            }
        }
    };
    // The words are read backwards from the name, so the type word nearest the name is the one
    // that decides. In "long int x[4]", int decides.
    for (std::size_t k = first; k > 0 && (IsIdentifier(k - 1) || Is(k - 1, "::")); --k)
        note(Text(k - 1));
    // "unsigned char" becomes Bytes and "signed char" becomes SignedChars, while plain char stays
    // Chars.
    if (array.Element == TArray::TElement::Chars && sign)
        array.Element = isSigned ? TArray::TElement::SignedChars : TArray::TElement::Bytes;
    while (IsIdentifier(j)) {
        const std::string_view word = Text(j);
        note(word);
        ++j;
        if (!Is(j, "("))
            continue;
        // An initialiser wrapped in a macro, INIT(({...})): the brace list is the values the program gives
        // where the macro is defined to give them.
        std::size_t inner = j + 1;
        while (Is(inner, "("))
            ++inner;
        // A word followed by parentheses around a brace list is taken as a macro wrapping the
        // initialiser. Words starting with "__" are skipped past with their parentheses instead.
        if (Is(inner, "{") && !word.starts_with("__")) {
            j = inner;
            break;
        }
        j = Match(j) + 1; // __attribute__((...))
    }
    if (Is(j, "="))
        ++j;
    // Without braces the array is recorded only when its declaration ends at ";" or ",". An "=
    // other" initialiser leaves it out.
    if (!Is(j, "{")) {
        if (Is(j, ";") || Is(j, ","))
            arrays_[array.Name].push_back(std::move(array)); // declared without values: a buffer
        return;
    }
    const std::size_t listEnd = Match(j);
    if (listEnd >= toks_.size())
        return;
    if (array.TwoDimensional) {
        // A part that is not one braced list becomes an empty row, so the row indices still match
        // the outer index.
        for (const auto& [b, e] : SplitList(j + 1, listEnd)) {
            if (e - b >= 2 && Is(b, "{") && Match(b) == e - 1)
                array.Rows.push_back(ListValues(b + 1, e - 1));
            else
                array.Rows.emplace_back();
        }
        // "t[][4]" takes its outer size from the number of rows.
        if (array.Size == -1)
            array.Size = static_cast<long long>(array.Rows.size());
    } else {
        array.Rows.push_back(ListValues(j + 1, listEnd));
    }
    // Each declaration of a name is kept, in the order ReadDeclarations reaches it, which is the
    // order FindArray's search relies on.
    arrays_[array.Name].push_back(std::move(array));
}

// Each part gets one entry, and a part that is not a constant becomes an empty optional that still
// keeps its place.
std::vector<std::optional<long long>> TSketchIndex::ListValues(std::size_t begin, std::size_t end) const {
    std::vector<std::optional<long long>> values;
    for (const auto& [b, e] : SplitList(begin, end))
        values.push_back(Value(b, e));
    return values;
}

std::vector<const TArray*> TSketchIndex::AllArrays() const {
    std::vector<const TArray*> all;
    for (const auto& [name, declarations] : arrays_) {
        for (const auto& array : declarations)
            all.push_back(&array);
    }
    // Sorting by Token puts the arrays of all names in the order they are declared.
    std::sort(all.begin(), all.end(), [](const TArray* a, const TArray* b) { return a->Token < b->Token; });
    return all;
}

// Returns the last declaration before `before`, or the first declaration when none comes before
// it. With declarations at tokens 10 and 50, `before` = 30 gives the one at 10, and so does
// `before` = 5.
const TArray* TSketchIndex::FindArray(std::string_view name, std::size_t before) const {
    const auto it = arrays_.find(std::string(name));
    if (it == arrays_.end())
        return nullptr;
    const auto& declarations = it->second; // in the order of the files
    const auto after = std::partition_point(declarations.begin(), declarations.end(),
                                            [before](const TArray& array) { return array.Token < before; });
    return after == declarations.begin() ? &declarations.front() : &*(after - 1);
}
