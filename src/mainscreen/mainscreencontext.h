#pragma once

#include <functional>

class QWidget;

// What every part of the main screen may ask of the screen that holds it,
// as MessagingHost is for the messages: a redraw, the loading veil, a bar
// placed above the bottom bar. The screen fills it before any part exists.
struct MainScreenContext
{
    // Updates every widget from the state.
    std::function<void()> redraw;
    // The loading veil over the calendar area, shown or hidden at the next redraw.
    std::function<void(bool)> setLoading;
    std::function<bool()> isLoading;
    // A bar shown above the bottom bar.
    std::function<void(QWidget *)> placeBar;
};
