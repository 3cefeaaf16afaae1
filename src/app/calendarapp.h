#pragma once

class AppWindow;
class QApplication;

// The application root.
class CalendarApp
{
public:
    // What holds for the whole application: French (Canada) as the only
    // locale, Qt's own French texts for its stock dialogs, the theme, the
    // window icon and the image assets.
    static void prepare(QApplication &app);
    // The window titled "Brindel", its first page a new WelcomePage.
    static AppWindow *build();
};

// Registers the images compiled into the program (":/assets/images/...").
void initAssets();
