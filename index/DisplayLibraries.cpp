// The displays: the object each of their names is (a parameter, a member, an extern declaration), their
// library (class, headers included, constructor and methods, against the LCD table), and their start.
#include "index/IndexParts.h"

#include "csource/Literals.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

bool IsFlashLoader(std::string_view method) {
    for (const auto& library : LcdLibraries()) {
        if (!library.FlashLoader.empty() && library.FlashLoader == method)
            return true;
    }
    return false;
}

bool IsCreateMethod(std::string_view method) {
    return method == "createChar" || IsFlashLoader(method);
}

namespace {

std::string LibraryNames(const std::vector<const TLcdLibraryInfo*>& libraries) {
    std::string names;
    for (std::size_t i = 0; i < libraries.size(); ++i)
        names += (i == 0 ? "" : i + 1 == libraries.size() ? " or " : ", ") + std::string(libraries[i]->Name);
    return names;
}

// How a name is declared, over all its declarations in the program.
struct TNaming {
    bool Object = false;     // an object of its class: a variable or member by value, or made with new
    bool Alias = false;      // a reference, pointer, parameter or extern declaration, or a member of those
    bool Unfollowed = false; // handed something that is not a plain name
    std::vector<std::string_view> Sources; // the names it is handed
};

// A parameter of a function: the name it is known by and its place in the list.
struct TParameter {
    std::string_view Name;
    std::size_t Index;
};

constexpr std::size_t kMostAliasDepth = 16;

} // namespace

// The libraries a display of a class can be, by the headers the program includes, its constructor's
// arguments, the names it uses and the methods it calls on the display under any of its names. A test that
// rules every library out leaves none: the display's class is then another library's, unknown here.
std::vector<const TLcdLibraryInfo*> TSketchIndex::Libraries(TDisplay& display,
                                                            const std::set<std::string_view>& methods,
                                                            const std::set<int>& beginArguments) const {
    const std::string& name = display.Object();
    std::vector<const TLcdLibraryInfo*> candidates;
    for (const auto& library : LcdLibraries()) {
        if (HasClass(library, display.Class))
            candidates.push_back(&library);
    }
    if (candidates.empty()) {
        display.Why = "'" + name + "' is a '" + display.Class + "', a class of no library known here";
        return candidates;
    }
    auto narrow = [&](auto keep, const std::string& why) {
        if (candidates.empty())
            return;
        std::vector<const TLcdLibraryInfo*> kept;
        for (const auto* library : candidates) {
            if (keep(*library))
                kept.push_back(library);
        }
        candidates = std::move(kept);
        if (candidates.empty())
            display.Why = "'" + name + "' is a '" + display.Class + "', but " + why +
                          ": the class is another library's, not one known here";
    };
    // A program shows its headers; a piece of one with no #include at all is judged by the class alone.
    if (!included_.empty()) {
        std::string headers;
        for (const auto* library : candidates) {
            for (const auto header : library->Headers) {
                if (headers.find(header) == std::string::npos)
                    headers += (headers.empty() ? "" : ", ") + std::string(header);
            }
        }
        narrow(
            [&](const TLcdLibraryInfo& library) {
                return std::any_of(library.Headers.begin(), library.Headers.end(),
                                   [&](std::string_view h) { return included_.contains(h); });
            },
            "the program includes none of the headers that declare it here (" + headers + ")");
    }
    if (display.ConstructorArguments >= 0) {
        narrow(
            [&](const TLcdLibraryInfo& library) {
                return library.ConstructorArguments.empty() ||
                       std::find(library.ConstructorArguments.begin(), library.ConstructorArguments.end(),
                                 display.ConstructorArguments) != library.ConstructorArguments.end();
            },
            "no constructor of it takes " + std::to_string(display.ConstructorArguments) + " arguments");
    }
    if (display.NumberFirstArgument) {
        narrow([](const TLcdLibraryInfo& library) { return library.NumberFirstArgument; },
               "its constructor is given a number where each takes an enumeration");
    }
    if (display.NumberLastArgument) {
        narrow(
            [&](const TLcdLibraryInfo& library) {
                return std::find(library.EnumLastArgument.begin(), library.EnumLastArgument.end(),
                                 display.ConstructorArguments) == library.EnumLastArgument.end();
            },
            "its constructor's last argument is a number where each takes an enumeration");
    }
    // A name only some variants' headers declare (POSITIVE, an address enumerator), where the sketch uses
    // it.
    for (const auto* library : std::vector(candidates)) {
        for (const auto own : library->OwnNames) {
            if (std::find(usedOwnNames_.begin(), usedOwnNames_.end(), own) == usedOwnNames_.end())
                continue;
            narrow(
                [&](const TLcdLibraryInfo& other) {
                    return std::find(other.OwnNames.begin(), other.OwnNames.end(), own) !=
                           other.OwnNames.end();
                },
                "it uses " + std::string(own));
            break;
        }
    }
    // A method only some variants of the class have: the others do not compile the call.
    for (const auto method : methods) {
        std::vector<const TLcdLibraryInfo*> owners;
        for (const auto& library : LcdLibraries()) {
            if (HasClass(library, display.Class) &&
                std::find(library.OwnMethods.begin(), library.OwnMethods.end(), method) !=
                    library.OwnMethods.end())
                owners.push_back(&library);
        }
        if (!owners.empty())
            narrow(
                [&](const TLcdLibraryInfo& library) {
                    return std::find(owners.begin(), owners.end(), &library) != owners.end();
                },
                "it calls " + std::string(method) + "()");
    }
    for (const int count : beginArguments) {
        narrow(
            [&](const TLcdLibraryInfo& library) {
                return library.BeginArguments.empty() ||
                       std::find(library.BeginArguments.begin(), library.BeginArguments.end(), count) !=
                           library.BeginArguments.end();
            },
            "begin() is called with " + std::to_string(count) + " argument" + (count == 1 ? "" : "s"));
    }
    // Where the display is started, a library on which that call is the start is taken before one on which
    // it is not: a preference, not a test, so it never leaves none.
    std::vector<const TLcdLibraryInfo*> starting;
    for (const auto* library : candidates) {
        if (std::any_of(methods.begin(), methods.end(), [&](std::string_view method) {
                return std::find(library->StartMethods.begin(), library->StartMethods.end(), method) !=
                       library->StartMethods.end();
            }))
            starting.push_back(library);
    }
    if (!starting.empty())
        candidates = std::move(starting);
    return candidates;
}

// The display objects each name is: a display object is itself; a reference, pointer, parameter (even a
// copy), a member that holds or points to a display, an extern declaration or a macro naming it is what the
// program hands it, through the calls of its own functions and constructors, its assignments and its
// constructors' initialisers. Adds the objects, and the other names that are surely displays, to `names`.
TSketchIndex::TObjectsByName TSketchIndex::FollowNames(std::set<std::string, std::less<>>& names) {
    // The bracket each declaration stands in, found in one pass over the names in order.
    std::vector<std::size_t> enclosing(declarations_.size(), toks_.size());
    {
        std::vector<std::size_t> order(declarations_.size());
        for (std::size_t d = 0; d < order.size(); ++d)
            order[d] = d;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return declarations_[a].second < declarations_[b].second;
        });
        std::vector<std::size_t> open;
        std::size_t next = 0;
        for (std::size_t i = 0; i < toks_.size() && next < order.size(); ++i) {
            while (!open.empty() && Match(open.back()) <= i)
                open.pop_back();
            for (; next < order.size() && declarations_[order[next]].second == i; ++next)
                enclosing[order[next]] = open.empty() ? toks_.size() : open.back();
            if ((Is(i, "(") || Is(i, "{") || Is(i, "[")) && Match(i) < toks_.size())
                open.push_back(i);
        }
    }
    // What each name is: an object, or another name of one (and then what it is handed).
    std::unordered_map<std::string_view, TNaming> namings;
    std::unordered_map<std::string_view, std::vector<TParameter>> parametersOf; // by function name
    std::unordered_set<std::size_t> parameterLists;
    std::unordered_map<std::size_t, std::pair<std::size_t, std::size_t>>
        commasBefore; // by list: (at, commas)
    for (std::size_t d = 0; d < declarations_.size(); ++d) {
        const auto [type, name] = declarations_[d];
        TNaming& naming = namings[Text(name)];
        bool indirect = false;
        for (std::size_t k = type + 1; k < name; ++k)
            indirect = indirect || Is(k, "*") || Is(k, "&") || Is(k, "&&");
        bool external = false;
        for (std::size_t k = type; k > 0 && (IsIdentifier(k - 1) || Is(k - 1, "::")); --k)
            external = external || Text(k - 1) == "extern";
        const std::size_t e = enclosing[d];
        const bool inParentheses =
            e < toks_.size() && Is(e, "(") &&
            !(e > 0 && IsOneOf(Text(e - 1), {"for", "if", "while", "switch", "catch"}));
        if (inParentheses) {
            naming.Alias = true;
            parameterLists.insert(e);
            if (e > 0 && IsIdentifier(e - 1)) {
                // The commas before it, counted on from the list's previous parameter.
                const auto counted = commasBefore.try_emplace(e, e + 1, 0).first;
                if (counted->second.first > name)
                    counted->second = {e + 1, 0};
                auto& [k, index] = counted->second;
                for (; k < name; ++k) {
                    if ((Is(k, "(") || Is(k, "[") || Is(k, "{")) && Match(k) < name)
                        k = Match(k);
                    else if (Is(k, ","))
                        ++index;
                }
                parametersOf[Text(e - 1)].push_back({Text(name), index});
            }
        } else if (external || indirect) {
            // A reference or pointer, a member that holds one, an extern declaration: another name. A
            // member by value is an object, as a variable is.
            naming.Alias = true;
        } else {
            naming.Object = true;
        }
    }
    for (const auto& function : functions_)
        parameterLists.insert(function.Parameters);

    // What the other names are handed: arguments at calls, assignments, constructors' initialisers.
    // An argument of a method call on an object of no known class ("Serial.begin(9600)") may be another
    // class's method of that name: where it is no plain name, it says nothing rather than spoil the rest.
    auto source = [&](std::size_t b, std::size_t e, TNaming& naming, bool sure = true) {
        while (b < e) {
            if (Is(b, "&") || Is(b, "*")) {
                ++b;
            } else if (Is(b, "(") && Match(b) == e - 1) {
                ++b;
                --e;
            } else if (Is(b, "(") && Match(b) < e) { // a cast
                b = Match(b) + 1;
            } else if (Text(b) == "this" && Is(b + 1, "->")) {
                b += 2;
            } else {
                break;
            }
        }
        if (b < e && Text(b) == "new" && IsIdentifier(b))
            naming.Object = true;
        else if (e == b + 1 && IsIdentifier(b))
            naming.Sources.push_back(Text(b));
        else if (sure)
            naming.Unfollowed = true;
    };
    auto expressionEnd = [&](std::size_t b) {
        std::size_t k = b;
        while (k < toks_.size() && !Is(k, ";") && !Is(k, ",") && !Is(k, ")") && !Is(k, "}")) {
            if (Is(k, "(") || Is(k, "[") || Is(k, "{")) {
                if (Match(k) >= toks_.size())
                    return toks_.size();
                k = Match(k);
            }
            ++k;
        }
        return k;
    };
    for (std::size_t i = 0; i < toks_.size(); ++i) {
        if (!IsIdentifier(i))
            continue;
        const std::string_view word = Text(i);
        // A call of a function with display parameters, or of a constructor through an object's
        // declaration ("Bar bar(&lcd);") or new.
        const bool method = i >= 2 && (Is(i - 1, ".") || Is(i - 1, "->"));
        const bool displayMethod = method && names.find(Text(i - 2)) != names.end();
        if (const auto params = parametersOf.find(word); params != parametersOf.end() && !displayMethod) {
            std::size_t open = i + 1;
            if (IsIdentifier(i + 1) && (Is(i + 2, "(") || Is(i + 2, "{")))
                open = i + 2;
            // "void drawBar(LiquidCrystal_I2C&, int);" declares the function, it calls nothing.
            const bool declares = open == i + 1 && i > 0 && IsIdentifier(i - 1) &&
                                  !IsOneOf(Text(i - 1), {"return", "else", "new", "case", "throw", "do"});
            if ((Is(open, "(") || (open == i + 2 && Is(open, "{"))) && !declares &&
                !parameterLists.contains(open) && Match(open) < toks_.size()) {
                auto args = SplitList(open + 1, Match(open));
                const bool parameters = std::any_of(args.begin(), args.end(), [&](const TTokenRange& arg) {
                    const auto [b, e] = arg;
                    return e > b && (Is(e - 1, "*") || Is(e - 1, "&") || Is(e - 1, "&&") ||
                                     (e - b >= 2 && IsIdentifier(e - 1) && IsIdentifier(e - 2)));
                });
                if (parameters)
                    args.clear();
                for (const auto& parameter : params->second) {
                    if (parameter.Index < args.size())
                        source(args[parameter.Index].first, args[parameter.Index].second,
                               namings[parameter.Name], !method);
                }
            }
        }
        const auto naming = namings.find(word);
        if (naming == namings.end() || !naming->second.Alias)
            continue;
        const bool member = i > 0 && (Is(i - 1, ".") || Is(i - 1, "->"));
        const bool ownMember = i > 1 && Is(i - 1, "->") && Text(i - 2) == "this";
        if (Is(i + 1, "=") && (!member || ownMember)) {
            source(i + 2, expressionEnd(i + 2), naming->second);
            // "lcd = new LiquidCrystal_I2C(0x27, 16, 2)": the object's constructor arguments.
            const auto object = objects_.find(std::string(word));
            if (Text(i + 2) == "new" && IsIdentifier(i + 3) && Is(i + 4, "(") &&
                Match(i + 4) < toks_.size() && object != objects_.end() && object->second.Arguments < 0) {
                const auto args = SplitList(i + 5, Match(i + 4));
                object->second.Arguments = static_cast<int>(args.size());
                object->second.NumberFirst = !args.empty() && KindOf(args[0].first) == TTokenKind::Number;
                object->second.NumberLast = !args.empty() && args.back().second == args.back().first + 1 &&
                                            KindOf(args.back().first) == TTokenKind::Number;
            }
        } else if ((Is(i + 1, "(") || Is(i + 1, "{")) && i > 0 && (Is(i - 1, ":") || Is(i - 1, ",")) &&
                   Match(i + 1) < toks_.size() && !parameterLists.contains(i + 1)) {
            source(i + 2, Match(i + 1), naming->second);
        }
    }

    // A macro that names another name ("#define LCD lcd") is that name.
    for (const auto& [macro, name] : aliases_) {
        TNaming& naming = namings[macro];
        if (!naming.Object && !naming.Alias) {
            naming.Alias = true;
            naming.Sources.push_back(name);
        }
    }
    // The objects each name is, following the names it is handed a few levels deep. A result found
    // without meeting a name already on the way, or the depth's end, is the same from anywhere: kept.
    for (auto& [name, naming] : namings) {
        std::sort(naming.Sources.begin(), naming.Sources.end());
        naming.Sources.erase(std::unique(naming.Sources.begin(), naming.Sources.end()), naming.Sources.end());
    }
    // The names to follow, kept for as long as what is found (views of them) is: the set itself grows.
    const std::set<std::string, std::less<>> toFollow(names.begin(), names.end());
    using TObjects = std::optional<std::set<std::string_view>>;
    std::unordered_map<std::string_view, TObjects> resolved;
    std::set<std::string_view> visiting;
    std::function<TObjects(std::string_view, std::size_t, bool&)> objectsOf =
        [&](std::string_view name, std::size_t depth, bool& partial) -> TObjects {
        const auto naming = namings.find(name);
        if (naming == namings.end())
            return std::nullopt; // declared outside the program
        if (naming->second.Object)
            return std::set<std::string_view>{name};
        if (naming->second.Unfollowed)
            return std::nullopt;
        if (const auto known = resolved.find(name); known != resolved.end())
            return known->second;
        if (depth > kMostAliasDepth) {
            partial = true;
            return std::nullopt;
        }
        if (!visiting.insert(name).second) {
            partial = true;
            return std::set<std::string_view>{}; // handed itself: adds nothing
        }
        std::set<std::string_view> objects;
        bool followed = true;
        bool mine = false;
        for (const auto from : naming->second.Sources) {
            const auto more = objectsOf(from, depth + 1, mine);
            if (!more) {
                followed = false;
                break;
            }
            objects.insert(more->begin(), more->end());
        }
        visiting.erase(name);
        TObjects result;
        if (followed)
            result = std::move(objects);
        if (!mine)
            resolved[name] = result;
        partial = partial || mine;
        return result;
    };
    std::unordered_map<std::string_view, std::vector<std::string>> objectsByName;
    for (const auto& name : toFollow) {
        bool partial = false;
        const auto objects = objectsOf(name, 0, partial);
        auto& list = objectsByName[std::string_view(*names.find(name))];
        if (objects) {
            for (const auto object : *objects) {
                list.emplace_back(object);
                names.insert(std::string(object));
            }
        }
    }
    for (const auto& name : names) {
        if (!objectsByName.contains(name)) {
            const auto naming = namings.find(name);
            if (naming != namings.end() && naming->second.Object)
                objectsByName[name] = {name};
        }
    }
    // Any other name that is one of these displays ("#define LCD lcd", "auto& d = lcd;") is a display too.
    for (const auto& [name, naming] : namings) {
        if (!naming.Alias || names.find(name) != names.end())
            continue;
        bool partial = false;
        const auto objects = objectsOf(name, 0, partial);
        if (!objects || objects->empty() ||
            !std::all_of(objects->begin(), objects->end(),
                         [&](std::string_view object) { return names.find(object) != names.end(); }))
            continue;
        const auto& added = *names.insert(std::string(name)).first;
        objectsByName[added].assign(objects->begin(), objects->end());
    }
    return objectsByName;
}

// Objects handed to code the program does not define count as started (see StartedAnywhere).
void TSketchIndex::MarkHandedOut(const std::set<std::string, std::less<>>& names,
                                 TObjectsByName& objectsByName) {
    // Names handed to code the program does not define, another library's function or constructor
    // ("Adapter adapter(&lcd);"), which may start the display where the program cannot see.
    std::unordered_set<std::string_view> defined;
    for (const auto& function : functions_)
        defined.insert(function.Name);
    for (std::size_t i = 1; i + 1 < toks_.size(); ++i) {
        if (!IsIdentifier(i) || !(Is(i + 1, ")") || Is(i + 1, ",")) || names.find(Text(i)) == names.end())
            continue;
        const std::size_t b = Is(i - 1, "&") || Is(i - 1, "*") ? i - 1 : i;
        if (b == 0 || !(Is(b - 1, "(") || Is(b - 1, ",")))
            continue;
        // Back over the arguments before it to the call's parenthesis.
        std::size_t open = b - 1;
        for (std::size_t steps = 0; !Is(open, "(") && steps < 256; ++steps) {
            if (open == 0 || Is(open, ";") || Is(open, "{"))
                break;
            if ((Is(open, ")") || Is(open, "]") || Is(open, "}")) && Match(open) < open)
                open = Match(open);
            if (open == 0)
                break;
            --open;
        }
        if (!Is(open, "(") || open == 0 || !IsIdentifier(open - 1))
            continue;
        const std::string_view callee = Text(open - 1);
        if (defined.contains(callee) || IsStatementKeyword(callee) ||
            IsOneOf(callee, {"if", "while", "for", "switch"}))
            continue;
        // "Type object(&lcd)": the constructor of Type, defined here or not.
        if (open >= 2 && IsIdentifier(open - 2) && !IsStatementKeyword(Text(open - 2)) &&
            defined.contains(Text(open - 2)))
            continue;
        for (const auto& object : objectsByName[std::string_view(*names.find(Text(i)))])
            startedObjects_.insert(object);
    }
}

void TSketchIndex::ResolveDisplays() {
    // The display objects: receivers of createChar, and objects of a library's class.
    std::set<std::string, std::less<>> names;
    for (const auto& function : functions_) {
        for (const auto& call : function.Calls) {
            if (IsCreate(call))
                names.insert(std::string(Text(call.Receiver)));
        }
    }
    for (const auto& [name, object] : objects_) {
        for (const auto& library : LcdLibraries()) {
            if (HasClass(library, object.Class)) {
                names.insert(name);
                break;
            }
        }
    }
    if (names.empty())
        return;

    TObjectsByName objectsByName = FollowNames(names);

    // The methods called on each name, which can tell variants apart, and begin()'s arguments.
    std::map<std::string_view, std::set<std::string_view>> methods;
    std::map<std::string_view, std::set<int>> beginArguments;
    for (std::size_t k = 2; k + 1 < toks_.size(); ++k) {
        if (Is(k + 1, "(") && IsIdentifier(k) && (Is(k - 1, ".") || Is(k - 1, "->")) && IsIdentifier(k - 2)) {
            methods[Text(k - 2)].insert(Text(k));
            if (Text(k) == "begin" && Match(k + 1) < toks_.size())
                beginArguments[Text(k - 2)].insert(static_cast<int>(SplitList(k + 2, Match(k + 1)).size()));
        }
    }
    // The names the variants' headers alone declare, where the sketch uses them.
    std::unordered_set<std::string_view> identifiers;
    for (const auto& library : LcdLibraries()) {
        for (const auto own : library.OwnNames)
            identifiers.insert(own);
    }
    usedOwnNames_.clear();
    for (std::size_t i = 0; i < toks_.size(); ++i) {
        if (IsIdentifier(i) && identifiers.contains(Text(i)) &&
            std::find(usedOwnNames_.begin(), usedOwnNames_.end(), Text(i)) == usedOwnNames_.end())
            usedOwnNames_.push_back(Text(i));
    }
    std::vector<const TLcdLibraryInfo*> byHeader;
    for (const auto& library : LcdLibraries()) {
        for (const auto header : library.Headers) {
            if (included_.contains(header)) {
                byHeader.push_back(&library);
                break;
            }
        }
    }
    // Each object with the methods called under all its names; then its other names take its libraries.
    std::map<std::string_view, std::vector<std::string_view>> namesOf;
    for (const auto& name : names) {
        const auto& objects = objectsByName[name];
        if (objects.size() == 1)
            namesOf[*names.find(objects.front())].push_back(name);
    }
    auto describe = [&](const std::string& name) {
        TDisplay display;
        display.Name = name;
        display.Objects = objectsByName[name];
        std::set<std::string_view> called;
        std::set<int> begins;
        for (const auto other :
             namesOf.contains(name) ? namesOf[name] : std::vector<std::string_view>{name}) {
            called.insert(methods[other].begin(), methods[other].end());
            begins.insert(beginArguments[other].begin(), beginArguments[other].end());
        }
        const auto object = objects_.find(name);
        if (object != objects_.end())
            display.OtherClass = object->second.OtherClass;
        if (object != objects_.end() && !object->second.Conflict) {
            display.Class = object->second.Class;
            display.ConstructorArguments = object->second.Arguments;
            display.NumberFirstArgument = object->second.NumberFirst;
            display.NumberLastArgument = object->second.NumberLast;
            display.Candidates = Libraries(display, called, begins);
        } else if (object != objects_.end()) {
            display.Why = "'" + name + "' is declared with classes of two libraries";
        } else {
            std::set<std::string_view> classes;
            for (const auto* library : byHeader)
                classes.insert(library->Classes.front());
            if (classes.size() == 1) {
                display.Class = std::string(*classes.begin());
                display.Candidates = Libraries(display, called, begins);
                display.Class.clear();
            } else {
                display.Why =
                    "'" + name + "' is not declared in the sketch, and " +
                    (byHeader.empty() ? "no LCD library is included" : "several LCD libraries are included");
            }
        }
        if (display.Candidates.size() > 1)
            display.Why = "'" + display.Object() + "' may be " + LibraryNames(display.Candidates) +
                          ", and the sketch does not show which";
        return display;
    };
    for (const auto& name : names) {
        const auto& objects = objectsByName[name];
        if (objects.size() == 1 && objects.front() != name)
            continue; // after its object
        displays_.emplace(name, describe(name));
    }
    for (const auto& name : names) {
        const auto& objects = objectsByName[name];
        if (objects.size() != 1 || objects.front() == name)
            continue;
        const TDisplay& object = displays_.at(objects.front());
        TDisplay display = object;
        display.Name = name;
        if (const auto declared = objects_.find(name); declared != objects_.end())
            display.Class = declared->second.Class;
        displays_.emplace(name, std::move(display));
    }

    MarkHandedOut(names, objectsByName);

    // The objects started under any of their names. A start on a name whose object cannot be told counts
    // for every object of its class.
    auto sameClass = [](const std::string& a, const std::string& b) {
        if (a == b)
            return true;
        for (const auto& library : LcdLibraries()) {
            if (HasClass(library, a) && HasClass(library, b))
                return true;
        }
        return false;
    };
    for (const auto receiver : started_) {
        const auto display = displays_.find(receiver);
        if (display == displays_.end())
            continue;
        if (!display->second.Objects.empty()) {
            startedObjects_.insert(display->second.Objects.begin(), display->second.Objects.end());
            continue;
        }
        const auto declared = objects_.find(std::string(receiver));
        if (declared == objects_.end())
            continue;
        for (const auto& [name, other] : displays_) {
            if (other.Objects.size() == 1 && other.Objects.front() == name &&
                sameClass(other.Class, declared->second.Class))
                startedObjects_.insert(name);
        }
    }
}

const TDisplay* TSketchIndex::Display(std::string_view name) const {
    const auto it = displays_.find(name);
    return it == displays_.end() ? nullptr : &it->second;
}

const TDisplay* TSketchIndex::DisplayOf(const TCall& call) const {
    return call.Plain ? nullptr : Display(Text(call.Receiver));
}

bool TSketchIndex::StartedAnywhere(const TDisplay& display) const {
    if (display.Objects.empty() || started_.contains(display.Name))
        return true;
    return std::all_of(display.Objects.begin(), display.Objects.end(),
                       [&](const std::string& object) { return startedObjects_.contains(object); });
}

std::string TSketchIndex::CallText(const TCall& call) const {
    if (call.Plain)
        return std::string(Text(call.Method));
    return std::string(Text(call.Receiver)) + std::string(Text(call.Receiver + 1)) +
           std::string(Text(call.Method));
}
