#pragma once

// A section list on the accessibility bus: a list whose items are its rows,
// named by what they show, whose press action opens the row as a tap does;
// each row's buttons (the phone, the "⋮", the deletion...) are its children,
// named and pressable. Items are made when asked for and kept until the
// rows change, as Qt's own lists do.
void installSectionListAccessible();
