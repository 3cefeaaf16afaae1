#include "app/appwindow.h"

#include "app/pagestack.h"

AppWindow::AppWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_stack(new PageStack)
{
    setWindowTitle(QStringLiteral("Brindel"));
    setCentralWidget(m_stack);
    setMinimumSize(360, 560);
    resize(1280, 800);
}
