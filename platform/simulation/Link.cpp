/*
 * Builds link elements and checks them, singly and as a whole link. Checks return the first fault
 * as text, or an empty string. NaN in an optional value means "not given", so the factories leave
 * it in place and the checks let it pass. linkFault puts the element's number and kind before what
 * elementFault reports, then applies the rules on order; the link file's parser and writer use the
 * same checks.
 */
#include "platform/simulation/Link.h"
#include "platform/simulation/RangeCheck.h"

#include <cmath>

namespace simulation {

namespace {

// For values that may be left out: NaN passes, anything else must lie in the range, ends included.
bool isDefaultOr(double value, double low, double high)
{
    return std::isnan(value) || (value >= low && value <= high);
}

std::string sectionFault(const LinkElement& e)
{
    // Negated so that a NaN length fails as well: a section's length has no default.
    if (!(e.length > 0.0 && e.length <= 1e6))
        return "length must be above 0 and at most 1000000 m";
    if (!isDefaultOr(e.groupIndex, 1.0, 2.0))
        return "ior must be between 1 and 2";
    if (!isDefaultOr(e.attenuation, 0.0, 100.0))
        return "attenuation must be between 0 and 100 dB/km";
    if (!isDefaultOr(e.backscatter, -120.0, -30.0))
        return "backscatter must be between -120 and -30 dB";
    return {};
}

std::string reflectionFault(const LinkElement& e)
{
    // A connector has to state its reflectance, while an end may leave it out and is then
    // non-reflective.
    if (e.kind == ElementKind::Connector && !isWithin(e.reflectance, -120.0, 0.0))
        return "reflectance must be between -120 and 0 dB";
    if (e.kind == ElementKind::End && !isDefaultOr(e.reflectance, -120.0, 0.0))
        return "reflectance must be between -120 and 0 dB";
    // A ghost's level is given relative to its reflection, so without a reflectance there is
    // nothing to measure it from.
    if (!std::isnan(e.ghost) && !e.isReflective())
        return "a ghost needs a reflectance";
    if (!isDefaultOr(e.ghost, -200.0, 0.0))
        return "ghost must be between -200 and 0 dB";
    return {};
}

} // namespace

// The kind is not set because a new element is already a section.
LinkElement LinkElement::section(double length, double groupIndex, double attenuation, double backscatter)
{
    LinkElement e;
    e.length = length;
    e.groupIndex = groupIndex;
    e.attenuation = attenuation;
    e.backscatter = backscatter;
    return e;
}

// Reflectance stays NaN, which elementFault requires of a splice.
LinkElement LinkElement::splice(double loss)
{
    LinkElement e;
    e.kind = ElementKind::Splice;
    e.loss = loss;
    return e;
}

LinkElement LinkElement::connector(double loss, double reflectance, double ghost)
{
    LinkElement e;
    e.kind = ElementKind::Connector;
    e.loss = loss;
    e.reflectance = reflectance;
    e.ghost = ghost;
    return e;
}

// Loss stays 0; elementFault does not check it for an end.
LinkElement LinkElement::end(double reflectance, double ghost)
{
    LinkElement e;
    e.kind = ElementKind::End;
    e.reflectance = reflectance;
    e.ghost = ghost;
    return e;
}

const char* elementKindName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Section: return "section";
    case ElementKind::Splice: return "splice";
    case ElementKind::Connector: return "connector";
    case ElementKind::End: return "end";
    }
    // Reached only by a value outside the enumeration; gives messages something to print.
    return "?";
}

std::string elementFault(const LinkElement& element)
{
    if (element.kind == ElementKind::Section)
        return sectionFault(element);
    // Sections have returned by now, so this covers splices and connectors. A negative loss is
    // allowed as an apparent gain.
    if (element.kind != ElementKind::End && !isWithin(element.loss, -20.0, 60.0))
        return "loss must be between -20 and 60 dB";
    if (element.kind == ElementKind::Splice)
        return std::isnan(element.reflectance) ? std::string() : "a splice has no reflectance";
    return reflectionFault(element);
}

std::string tailFault(const NoiseTail& tail)
{
    if (tail.spikes < 0 || tail.spikes > 10000 || tail.steps < 0 || tail.steps > 10000)
        return "spikes and steps must be between 0 and 10000";
    if (!isWithin(tail.level, 0.0, 40.0))
        return "a tail's level must be between 0 and 40 dB";
    if (!isWithin(tail.recovery, 0.0, 100.0))
        return "a tail's recovery must be between 0 and 100 us";
    if (!isWithin(tail.onset, 0.0, 60.0))
        return "a tail's onset must be between 0 and 60 dB";
    return {};
}

// The smallest link that passes is one section and an end. The faults of an element's values come
// before those of its place in the link.
std::string linkFault(const Link& link)
{
    if (!isWithin(link.helixFactor, 0.0, 10.0))
        return "helix must be between 0 and 10 percent";
    if (auto fault = tailFault(link.tail); !fault.empty())
        return fault;
    bool hasSection = false;
    for (std::size_t i = 0; i < link.elements.size(); ++i) {
        const auto& e = link.elements[i];
        const auto where = "element " + std::to_string(i + 1) + " (" + elementKindName(e.kind) + "): ";
        if (auto fault = elementFault(e); !fault.empty())
            return where + fault;
        // Only the last element has i + 1 equal to the size, so an end anywhere else is refused, a
        // second end included.
        if (e.kind == ElementKind::End && i + 1 != link.elements.size())
            return where + "nothing may follow the fibre end";
        // A change of fibre therefore always has an event between the two sections, even if it is
        // a splice of 0 dB.
        if (e.kind == ElementKind::Section && i > 0 && link.elements[i - 1].kind == ElementKind::Section)
            return where + "two sections in a row: join them with a splice";
        if (e.kind == ElementKind::End && !hasSection)
            return where + "the link has no fibre section before its end";
        hasSection = hasSection || e.kind == ElementKind::Section;
    }
    // The empty test has to come first, since back() on an empty vector is undefined.
    if (link.elements.empty() || link.elements.back().kind != ElementKind::End)
        return "the link has no end";
    return {};
}

} // namespace simulation
