#pragma once

#include "app/page.h"
#include "model/paramAppInfo.h"
#include "model/requeteInfo.h"
#include "pages/export/exportpagerules.h"
#include "pages/export/exportrequests.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class BusyOverlay;
class FormFieldWidget;
class QToolButton;

// "Export CSV (Excel)": the user picks an extraction (the four built-in ones,
// then the salon's saved queries), fills the fields it uses and runs it; the
// file is written into the documents folder, in the encoding each system's
// spreadsheet reads, and opened (or, on the phones, shared). It closes
// without a result.
//
// Its public fields are its state: only the page writes them.
class ExportPage : public Page
{
    Q_OBJECT

public:
    ExportPage(const QString &license, const QStringList &listIdToiletteur, const QStringList &listNomToiletteur,
               const std::optional<ParamAppInfo> &paramApp, QWidget *parent = nullptr);
    ~ExportPage() override;

    // The documents folder itself: every export is written there.
    static QString localPath();

    QString license;
    ParamAppInfo paramApp;
    QStringList listNomToiletteur;
    QStringList listIdToiletteur;
    QStringList listExtraction;
    QList<RequeteInfo> listRequete;
    QString csvText;
    bool isBusy = false;
    ExportFieldVisibility visibility;
    QDate dateDebut;
    QDate dateFin;

    FormFieldWidget *extractionController = nullptr;
    FormFieldWidget *toiletteurController = nullptr;
    FormFieldWidget *dateDebutController = nullptr;
    FormFieldWidget *dateFinController = nullptr;
    std::array<FormFieldWidget *, 3> libreControllers{};

    void onSelectExtraction(const QString &extraction);
    void onSelectToiletteur(const QString &nom);
    void showPickerDateDeb();
    void showPickerDateFin();
    // Runs the selected extraction; nothing while one runs.
    void extractToFile();
    // "Adresse invalide pour:" with the text, closed by "fermer" only.
    void openErrorPage(const QString &text);

protected:
    void pageClosed() override;

private:
    void buildFrame();
    QWidget *buildAppBar();
    QWidget *buildForm();
    void redraw();
    void showDatePicker(bool debut);
    void setBusy(bool busy);
    void fillRequete();
    QString selectedIdToiletteur() const;

    void runBuiltIn(BuiltInExport kind, const QString &extraction, const QString &endpoint,
                    const FormFields &fields);
    void getDistanceMessage();
    void getCustomMessage();
    // Stops a run: the overlay lifted, the reason shown, no file.
    void failRun(const QString &message);

    // The output step: on the phones a choice to share or open, elsewhere
    // the file written and opened (not opened on Windows).
    void finishExtraction(const QString &extraction, const QString &subject, const QByteArray &bytes);
    void writeDataAndAction(const QString &extraction, const QByteArray &bytes, bool share,
                            const QString &subject);

    BusyOverlay *m_busy = nullptr;
    QWidget *m_form = nullptr;
    QToolButton *m_extractionMenu = nullptr;
    QToolButton *m_toiletteurMenu = nullptr;
    // Bumped when the page closes: a build still running off the UI thread
    // then hands nothing back.
    int m_run = 0;
};
