#pragma once

#include "tqv_basics/geometry.h"
#include "zqp/zqp_tag.h"

#include <set>
#include <vector>

/// Reads the attributes of one element of the artwork, and remembers which, so that a misspelt one is
/// noticed.
class element {
public:
    explicit element(const zqp_tag& Source) : Tag(Source) {}

    tqv_string GetKind() const { return Tag.GetName(); }
    const array<ownership_pointer<zqp_tag>>& GetChildren() const { return Tag.GetTags(); }

    bool Has(const char* Name) const;
    tqv_string GetText(const char* Name, const char* Default = "") const;
    /// Throws unless there are exactly Count numbers.
    std::vector<double> GetNumbers(const char* Name, std::size_t Count, const char* Default = "") const;
    double GetNumber(const char* Name, const char* Default = "") const {
        return GetNumbers(Name, 1, Default)[0];
    }
    point2df GetPoint(const char* Name, const char* Default = "") const;
    /// The value that the attribute's word stands for; without the attribute, the first of the choices.
    template <class T>
    T GetChoice(const char* Name, std::initializer_list<std::pair<const char*, T>> Choices) const {
        const tqv_string Word = GetText(Name, Choices.begin()->first);
        for (const auto& [Keyword, Value] : Choices)
            if (Word == Keyword)
                return Value;
        Fail(Name, "has an unknown value");
    }

    /// Throws when an attribute has not been asked for.
    void CheckAllWasRead() const;

private:
    [[noreturn]] void Fail(const tqv_string& Name, const char* Problem) const;

    const zqp_tag& Tag;
    mutable std::set<tqv_string> Asked;
};
