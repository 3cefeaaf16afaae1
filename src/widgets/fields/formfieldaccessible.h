#pragma once

class FormFieldWidget;

// A form field on the accessibility bus. Until its editor is made it stands
// for it: a text field (editable or read-only, one line or more) named by
// its caption, its value read through the text interface (text only), its
// message as description; a screen reader reads a whole form without
// visiting each field. Once made, the editor speaks for itself; a Tab
// towards a field makes its editor first, so that the focus lands there once.
void installFormFieldAccessible();
