#pragma once

// Tests of plain code run without widgets: their application is a
// QGuiApplication (fonts and colours still work), and a widget header would
// not even compile in them.
#ifdef QT_WIDGETS_LIB
#include <QApplication>
using BrindelTestApplication = QApplication;
#else
#include <QGuiApplication>
using BrindelTestApplication = QGuiApplication;
#endif

// Gives this test process its own empty user configuration folder, so that the
// preference store and the settings never touch the developer's own, and
// parallel tests never see each other's. Call before the QApplication exists;
// BRINDEL_TEST_MAIN does it.
void isolateUserConfig();

#define BRINDEL_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        isolateUserConfig();                                                                       \
        BrindelTestApplication app(argc, argv);                                                    \
        BrindelTestApplication::setOrganizationName(QStringLiteral("Brindel"));                    \
        BrindelTestApplication::setApplicationName(QStringLiteral("Brindel"));                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
