#pragma once
// What both event dialogs do alike: the marker navigator in place of their placeholder (its labels
// turned round for a mirrored display), the wheel stepping the selected marker, and the graph's
// marker samples seen from the trace.

#include "app/Duve/dialogs/EventEditRules.h"

class CDgMarkerNavigator;
class CGraphWnd;
class CWnd;

namespace event_panel {

// Creates the navigator in place of static 2071 of `host`, under the same id and at its place in
// the tab order; a mirrored display reads "A-B:" and has A's and B's labels exchanged.
void EmbedNavigator(CWnd& host, CDgMarkerNavigator& navigator, bool reversed);
void TurnLabels(CDgMarkerNavigator& navigator);
// A positive delta steps left, a negative one right.
void Wheel(CDgMarkerNavigator& navigator, short delta);
// The graph's markers a, A, B, b as trace samples: mirrored, with A and B (a and b) exchanged,
// when the display is reversed.
event_edit::Cursors TraceCursors(const CGraphWnd& graph, int curve, bool reversed);
// The marker the user moved as the navigator names it: 1 and 2, 3 and 4 exchanged when reversed.
int NavigatorMarker(int marker, bool reversed);

} // namespace event_panel
