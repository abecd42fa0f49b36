#include "check/rules/CallFacts.h"

#include <algorithm>

std::optional<TGlyphArgument> GlyphArgument(const TSketchIndex& index, const TCall& call) {
    if (call.Args.size() < 2)
        return std::nullopt;
    auto [k, end] = call.Args[1];
    TGlyphArgument glyph;
    bool addressOf = false;
    auto castType = [&](std::size_t from, std::size_t to) {
        glyph.Cast = true;
        bool hasChar = false;
        bool isSigned = false;
        bool isUnsigned = false;
        bool hasByte = false;
        bool hasInt = false;
        glyph.CastConst = false;
        for (std::size_t t = from; t < to; ++t) {
            const std::string_view w = index.Text(t);
            hasChar = hasChar || w == "char";
            isSigned = isSigned || w == "signed";
            isUnsigned = isUnsigned || w == "unsigned";
            hasByte = hasByte || w == "byte" || w == "uint8_t";
            hasInt = hasInt || w == "int";
            glyph.CastConst = glyph.CastConst || w == "const";
        }
        using E = TArray::TElement;
        glyph.CastElement = hasByte || (hasChar && isUnsigned) ? E::Bytes
                            : hasChar                          ? (isSigned ? E::SignedChars : E::Chars)
                            : hasInt                           ? E::Ints
                                                               : E::Other;
    };
    while (k < end) {
        if (index.Is(k, "(") && index.Match(k) == end - 1) { // parentheses around it all
            ++k;
            --end;
        } else if (index.Is(k, "(") && index.Match(k) < end) { // (uint8_t*)name
            castType(k + 1, index.Match(k));
            k = index.Match(k) + 1;
        } else if (index.IsIdentifier(k) && index.Text(k).ends_with("_cast") && index.Is(k + 1, "<")) {
            const std::size_t from = k + 2;
            while (k < end && !index.Is(k, "("))
                ++k;
            castType(from, k);
            if (k >= end)
                return std::nullopt;
            end = std::min(end, index.Match(k));
            ++k;
        } else if (index.Is(k, "&")) {
            addressOf = true;
            ++k;
        } else {
            break;
        }
    }
    if (k >= end || !index.IsIdentifier(k))
        return std::nullopt;
    glyph.Array = index.FindArray(index.Text(k), k);
    if (glyph.Array == nullptr)
        return std::nullopt;
    glyph.Token = k;
    std::vector<TTokenRange> subscripts;
    std::size_t s = k + 1;
    for (; s < end && index.Is(s, "["); s = index.Match(s) + 1)
        subscripts.emplace_back(s + 1, index.Match(s));
    const TArray& array = *glyph.Array;
    if (s < end) {
        // name + X on a flat array
        if (!index.Is(s, "+") || !subscripts.empty() || addressOf || array.TwoDimensional)
            return std::nullopt;
        glyph.Flat = TTokenRange(s + 1, end);
        return glyph;
    }
    if (array.TwoDimensional) {
        if ((subscripts.size() == 1 && !addressOf) || (subscripts.size() == 2 && addressOf))
            glyph.Row = subscripts[0];
        else
            return std::nullopt;
    } else if (subscripts.size() == 1 && addressOf) {
        // &name[0] is the array itself.
        if (index.Value(subscripts[0].first, subscripts[0].second) != 0)
            glyph.Flat = subscripts[0];
    } else if (!subscripts.empty() || addressOf) {
        return std::nullopt;
    }
    return glyph;
}

std::string RangeText(const TSketchIndex& index, TTokenRange range) {
    // As written, with one space wherever the source had any.
    std::string text;
    for (std::size_t k = range.first; k < range.second; ++k) {
        const TToken& token = index.At(k);
        if (k > range.first) {
            const TToken& before = index.At(k - 1);
            if (token.Offset > before.Offset + before.Text.size())
                text += ' ';
        }
        text += token.Text;
    }
    return text;
}

void ForEachPrintedString(const TSketchIndex& index,
                          const std::function<void(const TCall&, std::size_t)>& each) {
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            const std::string_view method = index.Text(call.Method);
            if (call.Plain || call.Args.size() != 1 || index.DisplayOf(call) == nullptr ||
                (method != "print" && method != "println" && method != "write"))
                continue;
            auto [b, e] = call.Args[0];
            if (e - b >= 3 && index.IsIdentifier(b) && (index.Text(b) == "F" || index.Text(b) == "PSTR") &&
                index.Is(b + 1, "(") && index.Match(b + 1) == e - 1) {
                b += 2;
                e -= 1;
            }
            bool strings = b < e;
            for (std::size_t k = b; k < e; ++k)
                strings = strings && index.At(k).Kind == TTokenKind::String;
            if (!strings)
                continue;
            for (std::size_t k = b; k < e; ++k)
                each(call, k);
        }
    }
}

const TLoop* LoopOf(const TSketchIndex& index, const TCall& call, TTokenRange range) {
    if (range.second != range.first + 1 || !index.IsIdentifier(range.first))
        return nullptr;
    for (auto it = call.Loops.rbegin(); it != call.Loops.rend(); ++it) {
        if (it->Variable == index.Text(range.first))
            return &*it;
    }
    return nullptr;
}

std::string Through(const TSketchIndex& index, const TEvent& event) {
    if (event.Via.empty())
        return {};
    const TCall& outer = *event.Via.front();
    return " (through " + std::string(index.Text(outer.Method)) + "() on line " +
           std::to_string(index.LineOf(outer.Method)) + ")";
}

int KeptSlot(std::int64_t value, const TLcdLibraryInfo& library) {
    const int slot = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value));
    return library.SlotClamped ? std::min(slot, library.SlotMask) : slot & library.SlotMask;
}

std::optional<int> KeptSlot(std::int64_t value, const TDisplay& display) {
    if (display.Candidates.empty())
        return KeptSlot(value, TLcdLibraryInfo{});
    const int kept = KeptSlot(value, *display.Candidates.front());
    for (const auto* library : display.Candidates) {
        if (KeptSlot(value, *library) != kept)
            return std::nullopt;
    }
    return kept;
}

std::string LibraryText(const TDisplay& display) {
    const auto& candidates = display.Candidates;
    if (candidates.empty())
        return "this library";
    if (candidates.size() == 1)
        return std::string(candidates.front()->Name);
    const std::string_view name =
        candidates.front()->Classes.empty() ? "" : candidates.front()->Classes.front();
    bool shared = !name.empty();
    for (const auto* library : candidates)
        shared = shared && HasClass(*library, name);
    if (shared)
        return (candidates.size() == 2 ? "both libraries called " : "each library called ") +
               std::string(name);
    std::string names;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        names += (i == 0                       ? ""
                  : i + 1 == candidates.size() ? " and "
                                               : ", ") +
                 std::string(candidates[i]->Name);
    return names;
}
