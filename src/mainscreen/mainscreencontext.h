#pragma once

#include <QString>

#include <functional>
#include <optional>

class Page;
class QWidget;

// What every part of the main screen may ask of the screen that holds it,
// as MessagingHost is for the messages: a redraw, the loading veil, a bar
// placed above the bottom bar, a page opened over it. The screen fills it
// before any part exists.
struct MainScreenContext
{
    using PageResult = std::function<void(const std::optional<QString> &result)>;

    // Updates every widget from the state.
    std::function<void()> redraw;
    // The loading veil over the calendar area, shown or hidden at the next redraw.
    std::function<void(bool)> setLoading;
    std::function<bool()> isLoading;
    // A bar shown above the bottom bar.
    std::function<void(QWidget *)> placeBar;
    // `page` pushed over the screen; `onResult` hears what it returns.
    std::function<void(Page *page, const PageResult &onResult)> openPage;
    // Another page in place of the screen.
    std::function<void(Page *page)> replaceWith;
    // Signed out or replaced: nothing of the screen acts any more.
    std::function<bool()> isClosed;
    // Where dialogs and toasts of the parts show.
    QWidget *dialogParent = nullptr;
};
