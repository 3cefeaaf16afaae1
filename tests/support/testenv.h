#pragma once

// Gives this test process its own empty user configuration folder, so that the
// preference store and the settings never touch the developer's own, and
// parallel tests never see each other's. Call before the QApplication exists;
// BRINDEL_TEST_MAIN does it.
void isolateUserConfig();

#define BRINDEL_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        isolateUserConfig();                                                                       \
        QApplication app(argc, argv);                                                              \
        QApplication::setOrganizationName(QStringLiteral("Brindel"));                             \
        QApplication::setApplicationName(QStringLiteral("Brindel"));                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
