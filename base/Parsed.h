// An option's value or why the text is not one, and the small text rules option parsers share.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

template <typename T> struct TParsed {
    std::optional<T> Value;
    std::string Error;
};

template <typename T> TParsed<T> Failed(std::string message) {
    return {std::nullopt, std::move(message)};
}

// The text without the blanks and tabs around it.
inline std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A whole decimal number of at most six digits, or nothing.
inline std::optional<int> ParseDecimal(std::string_view text) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
