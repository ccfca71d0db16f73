/*
 * Reads attributes on request and records each name, so that CheckAllWasRead() can refuse those
 * nobody asked for; it must therefore run after all reading.
 */
#include "artwork_compiler/element.h"

#include "artwork_compiler/path_data.h"
#include "tqv_basics/debug.h"

bool element::Has(const char* Name) const {
    // The name is recorded even if the attribute is absent, and every getter passes through here.
    Asked.insert(Name);
    return Tag.HasAttribute(Name);
}

tqv_string element::GetText(const char* Name, const char* Default) const {
    return Has(Name) ? Tag.GetAttribute(Name) : Default;
}

std::vector<double> element::GetNumbers(const char* Name, std::size_t Count, const char* Default) const {
    std::vector<double> Numbers = ParseNumbers(GetText(Name, Default).View());
    // The exact count is enforced here, so GetPoint() and GetNumber() can index the result without
    // checks.
    if (Numbers.size() != Count)
        Fail(Name, "has too few or too many numbers");
    return Numbers;
}

point2df element::GetPoint(const char* Name, const char* Default) const {
    const std::vector<double> Numbers = GetNumbers(Name, 2, Default);
    return {Numbers[0], Numbers[1]};
}

void element::CheckAllWasRead() const {
    for (const zqp_attribute& Attribute : Tag.GetAttributes())
        if (const tqv_string Name = Attribute.GetName(Tag.GetZQPFile()); !Asked.contains(Name))
            Fail(Name, "means nothing here");
}

void element::Fail(const tqv_string& Name, const char* Problem) const {
    throw tqv_error("<" + GetKind() + " " + Name + "=\"" + Tag.GetAttribute(Name) + "\"> " + Problem + ".");
}
