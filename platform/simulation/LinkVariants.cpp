/*
 * Builds new links out of an existing one by copying, cutting and reordering its elements; the
 * link passed in is left as it was. The order of the elements is the order along the fibre, so
 * each function appends from the near end to the far end and puts the end last where it makes one
 * itself. Bends and box reflections are given as distances, which are turned into section lengths,
 * and a distance that would leave a section without length throws.
 */
#include "platform/simulation/LinkVariants.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace simulation {

namespace {

// Elements before the fibre end, and the end.
std::vector<LinkElement> body(const Link& link)
{
    std::vector<LinkElement> elements = link.elements;
    // Only an end in last place is dropped; a link without one comes back whole.
    if (!elements.empty() && elements.back().kind == ElementKind::End)
        elements.pop_back();
    return elements;
}

} // namespace

Link reversedLink(const Link& link, double nearEndReflectance)
{
    Link reversed;
    reversed.helixFactor = link.helixFactor;
    const LinkElement far = link.elements.empty() ? LinkElement::end() : link.elements.back();
    auto elements = body(link);
    std::reverse(elements.begin(), elements.end());
    // What joined the fibre to the module at the near end is a reflection at the far end now;
    // the far end's reflection is the module's own connector.
    bool nearConnector = !elements.empty() && elements.back().kind == ElementKind::Connector;
    // After the reversal the last element is the link's former first one. Its own loss and
    // reflectance go with it, as nearEndReflectance describes that place now.
    if (nearConnector)
        elements.pop_back();
    if (!std::isnan(far.reflectance))
        reversed.elements.push_back(LinkElement::connector(0.0, far.reflectance));
    // Splice and connector losses keep their sign. What differs between the directions comes from
    // the backscatter step, which LinkLayout works out anew from the new order.
    reversed.elements.insert(reversed.elements.end(), elements.begin(), elements.end());
    reversed.elements.push_back(LinkElement::end(nearEndReflectance));
    return reversed;
}

double MacroBend::lossAt(double wavelength) const
{
    // With an onset of 1550 nm and 0.02 dB per nm, 1625 nm gives 75 * 0.02 = 1.5 dB.
    return wavelength <= onsetWavelength ? 0.0 : (wavelength - onsetWavelength) * 1e9 * lossPerNm;
}

Link linkWithBend(const Link& link, const MacroBend& bend, double wavelength)
{
    Link result;
    result.helixFactor = link.helixFactor;
    double at = 0.0;
    bool placed = false;
    for (const auto& e : link.elements) {
        // With sections of 1000 m and 2000 m, a bend at 1500 m splits the second into 500 m and
        // 1500 m. A bend at exactly 1000 m passes the first section, leaves 0 m before it in the
        // second, and throws. Both halves keep the section's other fields.
        if (!placed && e.kind == ElementKind::Section && at + e.length > bend.position) {
            LinkElement before = e, after = e;
            before.length = bend.position - at;
            after.length = e.length - before.length;
            if (before.length <= 0.0 || after.length <= 0.0)
                throw std::invalid_argument("the bend must lie inside a section");
            result.elements.push_back(before);
            result.elements.push_back(LinkElement::splice(bend.lossAt(wavelength)));
            result.elements.push_back(after);
            placed = true;
            at += e.length;
            continue;
        }
        if (e.kind == ElementKind::Section)
            at += e.length;
        result.elements.push_back(e);
    }
    if (!placed)
        throw std::invalid_argument("the bend lies beyond the link");
    return result;
}

Link withLaunchCable(const Link& link, double cableLength, double connectorLoss, double connectorReflectance)
{
    Link result;
    result.helixFactor = link.helixFactor;
    result.elements.push_back(LinkElement::section(cableLength));
    result.elements.push_back(std::isnan(connectorReflectance) ? LinkElement::splice(connectorLoss)
                                                               : LinkElement::connector(connectorLoss, connectorReflectance));
    auto elements = link.elements;
    // The link's own first connector gives way to the one just added; otherwise the joint would
    // count twice.
    if (!elements.empty() && elements.front().kind == ElementKind::Connector)
        elements.erase(elements.begin());
    result.elements.insert(result.elements.end(), elements.begin(), elements.end());
    return result;
}

Link launchCableAlone(double cableLength, double endReflectance)
{
    Link result;
    result.elements.push_back(LinkElement::section(cableLength));
    result.elements.push_back(LinkElement::end(endReflectance));
    return result;
}

Link withBoxPort(const Link& link, const BoxPort& port, double entryLoss, double entryReflectance)
{
    Link result;
    result.helixFactor = link.helixFactor;
    result.elements = body(link);
    result.elements.push_back(LinkElement::connector(entryLoss, entryReflectance));
    auto reflections = port.reflections;
    // Farthest from the end comes first, so the loop walks from the box entry towards the port's
    // end.
    std::sort(reflections.begin(), reflections.end(),
        [](const BoxReflection& a, const BoxReflection& b) { return a.distanceFromEnd > b.distanceFromEnd; });
    double at = 0.0;
    for (const auto& r : reflections) {
        const double position = port.length - r.distanceFromEnd;
        // For a 50 m port with reflections 30 m and 10 m from its end, the positions are 20 m and
        // 40 m and the sections 20, 20 and 10 m. Two reflections at one distance, or one at the
        // entry or the end, throw.
        if (position <= at || r.distanceFromEnd <= 0.0)
            throw std::invalid_argument("box reflections must lie inside the port fibre, apart");
        result.elements.push_back(LinkElement::section(position - at));
        result.elements.push_back(LinkElement::connector(r.loss, r.reflectance));
        at = position;
    }
    result.elements.push_back(LinkElement::section(port.length - at));
    result.elements.push_back(LinkElement::end(port.endReflectance));
    return result;
}

} // namespace simulation
