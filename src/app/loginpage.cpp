/*
 * Builds the sign-in form and runs the sign-in exchange. The constructor lays out a logo, the
 * e-mail and password fields, a privacy link and the Connexion button in a column capped at
 * kFormMaxWidth, centred in a scroll area, with a busy overlay over it. Once the page has opened,
 * it reads the stored account key from the event loop and, with autoOpen, goes straight to the
 * main calendar. Connexion, or Return in the password field, posts what was typed; the page is
 * busy for the whole post, and an accepted reply stores the key and replaces this page with the
 * main calendar.
 */
#include "app/loginpage.h"

#include "app/pagefactory.h"
#include "app/signinreply.h"
#include "app/welcomepage.h"
#include "net/webservice.h"
#include "platform/installsettings.h"
#include "platform/osinfo.h"
#include "platform/preferencestore.h"
#include "platform/productsite.h"
#include "platform/urlhandoff.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A white, bold, 15-pixel caption shown above each field.
QLabel *fieldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    QFont font = label->font();
    font.setPixelSize(15);
    label->setFont(font);
    return label;
}

// A frameless white field with 16-pixel text; its style sheet also sets the character the password
// field masks with.
QLineEdit *whiteField()
{
    auto *field = new QLineEdit;
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: #212121;"
                                        " border: none; padding: 12px;"
                                        " lineedit-password-character: 8226; }"));
    QFont font = field->font();
    font.setPixelSize(16);
    field->setFont(font);
    return field;
}

// The form keeps a phone's width on a wide desktop window.
constexpr int kFormMaxWidth = 520;
} // namespace

// m_gap is an empty widget between the link and the button; resizeEvent keeps its height at a
// fixed share of the page's height.
LoginPage::LoginPage(bool autoOpen, QWidget *parent)
    : Page(parent)
    , m_autoOpen(autoOpen)
    , m_email(whiteField())
    , m_password(whiteField())
    , m_gap(new QWidget)
{
    setObjectName(QStringLiteral("loginPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::loginBackground());
    setPalette(palette);

    auto *form = new QWidget;
    form->setMaximumWidth(kFormMaxWidth);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addSpacing(10);
    auto *logo = new QLabel;
    logo->setObjectName(QStringLiteral("logo"));
    // The logo is scaled to 200 device-independent pixels at the widget's ratio, e.g. 400 real
    // pixels at ratio 2, then tagged with that ratio so it draws 200 pixels tall and sharp; a
    // missing image leaves the label empty but still 200 high.
    const QPixmap splash(QStringLiteral(":/assets/images/splash.png"));
    if (!splash.isNull()) {
        const qreal ratio = devicePixelRatioF();
        QPixmap scaled = splash.scaledToHeight(int(200 * ratio), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        logo->setPixmap(scaled);
    }
    logo->setFixedHeight(200);
    logo->setAlignment(Qt::AlignCenter);
    column->addWidget(logo);
    column->addSpacing(20);

    column->addWidget(fieldLabel(QStringLiteral("courriel")));
    column->addSpacing(5);
    m_email->setObjectName(QStringLiteral("courriel"));
    m_email->setAccessibleName(QStringLiteral("courriel"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    column->addWidget(m_email);
    column->addSpacing(20);

    column->addWidget(fieldLabel(QStringLiteral("mot de passe")));
    column->addSpacing(10);
    m_password->setObjectName(QStringLiteral("motDePasse"));
    m_password->setAccessibleName(QStringLiteral("mot de passe"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData
                                    | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    column->addWidget(m_password);
    column->addSpacing(10);

    auto *terms = new QPushButton(QStringLiteral("Politiques de confidentialités"));
    terms->setObjectName(QStringLiteral("termsLink"));
    terms->setFlat(true);
    terms->setCursor(Qt::PointingHandCursor);
    terms->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent;"
                                        " border: none; text-decoration: underline;"
                                        " font-size: 13px; padding: 4px 0; }"
                                        "QPushButton:focus { border: 1px solid white; padding: 3px 4px; }"));
    column->addWidget(terms, 0, Qt::AlignRight);
    connect(terms, &QPushButton::clicked, this, [] {
        // The link does nothing visible when no browser takes the page.
        const QUrl terms = productSitePage(installSettings().webSiteUrl, QStringLiteral("terms.html"));
        // When no page address comes back, nothing is launched.
        if (!terms.isEmpty())
            launchURL(terms);
    });

    column->addWidget(m_gap);
    column->addSpacing(20);

    auto *connexion = new QPushButton(QStringLiteral("Connexion"));
    connexion->setObjectName(QStringLiteral("connexion"));
    connexion->setCursor(Qt::PointingHandCursor);
    connexion->setStyleSheet(
        QStringLiteral("QPushButton { color: white; font-size: 20px; border: none;"
                       " border-radius: 5px; padding: 15px 0;"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                       " stop:0 %1, stop:1 %2); }"
                       "QPushButton:pressed { background: %2; }"
                       "QPushButton:focus { border: 2px solid white; }")
            .arg(Theme::accent().name(), Theme::teal().name()));
    column->addWidget(connexion);
    connect(connexion, &QPushButton::clicked, this, &LoginPage::getData_validateLicenseKey);
    // Return in the e-mail field moves the focus to the password field, as Tab would.
    connect(m_email, &QLineEdit::returnPressed, m_password,
            [this] { m_password->setFocus(Qt::TabFocusReason); });
    // Return signs in only when no sign-in is already on its way, so pressing it again before the
    // reply sends nothing more.
    connect(m_password, &QLineEdit::returnPressed, this, [this] {
        if (!m_busy)
            getData_validateLicenseKey();
    });

    // Centred vertically, scrolling when the window is too small.
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *centring = new QVBoxLayout(content);
    centring->setContentsMargins(20, 20, 20, 20);
    centring->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(form, 100);
    row->addStretch(1);
    centring->addLayout(row);
    centring->addStretch(1);
    // Transparent and taking no focus, so the page's background shows through and Tab goes from
    // field to field rather than to the scroll area.
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget"
                                         " { background: transparent; }"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);

    // With the row's 1:100:1 stretch factors and this policy, the form takes nearly all the width
    // up to kFormMaxWidth, and the two side stretches share the rest, centring it.
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    // Created after the page's other widgets, so as a later child it stacks above them.
    m_overlay = new BusyOverlay(this);
}

void LoginPage::pageOpened()
{
    // Deferred to the event loop, so the key is read and the main calendar opened only after the
    // call that reported the page opened has returned.
    QTimer::singleShot(0, this, &LoginPage::loadSharedPref);
}

void LoginPage::resizeEvent(QResizeEvent *event)
{
    Page::resizeEvent(event);
    // Recomputed on each resize; a 560-pixel page, for example, gets a 30-pixel gap, since int()
    // drops the .8 of 30.8.
    m_gap->setFixedHeight(int(height() * 0.055));
}

void LoginPage::loadSharedPref()
{
    // A page closed before this deferred call ran must open nothing.
    if (isClosed())
        return;
    m_licenseKey = PreferenceStore().text(kLicenseKeyPreference);
    // With no key stored, or autoOpen off, the form stays; whatever key was read is still kept in
    // m_licenseKey.
    if (!m_licenseKey || !m_autoOpen)
        return;
    // On Windows the calendar opens over this page, which stays beneath it; elsewhere it takes
    // this page's place.
    if (isWindows())
        openPage(pageFactory().mainCalendar(*m_licenseKey));
    else
        replaceWith(pageFactory().mainCalendar(*m_licenseKey));
}

void LoginPage::setBusy(bool busy)
{
    // m_busy guards the Return key and the retry; the overlay shows the same state on screen.
    m_busy = busy;
    m_overlay->setBusy(busy);
}

void LoginPage::getData_validateLicenseKey()
{
    // Busy for the whole request; the reply handler clears it first on every path, even when the
    // page has closed.
    setBusy(true);
    // Sent as typed: nothing checked, nothing trimmed.
    webService().post(kValidateLicenseEndpoint,
                      signInFields(QString(), m_email->text(), m_password->text()), this,
                      [this](const WebReply &reply) {
                          // Cleared before anything else, so a failed or refused sign-in leaves
                          // the form usable again.
                          setBusy(false);
                          // Closed meanwhile: the answer is nobody's.
                          if (isClosed())
                              return;
                          // An error page is the service failing, not a refusal.
                          if (!reply.isOk()) {
                              // The retry runs only if the page still exists, is still open and is
                              // not already signing in.
                              showRetryAlert(this, serviceUnreachableText(reply),
                                             [self = QPointer<LoginPage>(this)] {
                                                 if (self && !self->isClosed() && !self->isBusy())
                                                     self->getData_validateLicenseKey();
                                             });
                              return;
                          }
                          // An OK reply that readSignInReply does not accept shows the
                          // authentication failure and keeps what was typed.
                          const std::optional<SignInReply> accepted = readSignInReply(reply.text);
                          if (!accepted) {
                              showSimpleAlert(this, QString(),
                                              QStringLiteral("ÉCHEC D'AUTHENTIFICATION"),
                                              QStringLiteral("Fermer"));
                              return;
                          }
                          // Stored before the page is replaced, so a later start with autoOpen
                          // finds the key.
                          PreferenceStore().setText(kLicenseKeyPreference, accepted->accountKey);
                          replaceWith(pageFactory().mainCalendar(accepted->accountKey));
                      });
}
