#pragma once

#include "mainscreen/displaypreferences.h"
#include "platform/preferencestore.h"

#include <memory>

// The display preferences as the screen applies them: the stored record,
// with the defaults of keys absent from the store until loadSharedPref has
// read it, then each written to the store as the user changes it.
struct DisplayState : DisplayPreferences
{
    // The preference store's handle, taken by loadSharedPref and used by
    // every later preference write. On Windows it reads the whole store once.
    std::unique_ptr<PreferenceStore> prefs;
    // The drawer's display options are expanded.
    bool showDisplayOptions = false;
};
