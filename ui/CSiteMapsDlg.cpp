// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CSiteMapsDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "dialog/SiteMapFields.h"
#include "dialog/ViewTexts.h"
#include "ui/PathEditAssist.h"

namespace glint {

namespace {

// Asks for a site's coordinates and map folder, and stays open until the maps are made or the user
// cancels. The constructor fills the edits from the stored settings; accept() reads them back, has
// them checked and turned into a request, and runs `makeMaps` while the dialog is still on the
// screen. Only success reaches QDialog::accept(), and CGlintreelDlg::AskSite() relies on that when
// it takes Accepted to mean that maps were made.
constexpr int EditWidth = 300;

// $XDG_DATA_HOME/glintreel/maps (or the platform's place for user data).
QString DefaultSiteMapFolder() {
    // Only names a path: writableLocation() does not create the folder, which may not exist yet.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/glintreel/maps";
}

}  // namespace

// `site` is read only here, to fill the edits, so it need not outlive the constructor. The default
// folder stands in only when the stored one is empty; the coordinates are shown as stored, even if
// empty.
CSiteMapsDlg::CSiteMapsDlg(QWidget* owner, MessageService& messageService, const SiteSettings& site,
                           SiteMapMaker::MakeMaps makeSiteMaps)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      messages(messageService),
      makeMaps(std::move(makeSiteMaps)),
      latitude(new QLineEdit(QString::fromStdString(site.latitude), this)),
      longitude(new QLineEdit(QString::fromStdString(site.longitude), this)),
      folder(new QLineEdit(
          site.folder.empty() ? DefaultSiteMapFolder() : QString::fromStdString(site.folder),
          this)) {
    setWindowTitle(QString::fromLatin1(SiteMapsTitle));
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(QString::fromLatin1(SiteMapsExplanation), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    latitude->setPlaceholderText(QString::fromLatin1(SiteLatitudeHint));
    longitude->setPlaceholderText(QString::fromLatin1(SiteLongitudeHint));
    folder->setMinimumWidth(EditWidth);
    AssistPathEdit(*folder);
    auto* form = new QFormLayout;
    form->addRow(QString::fromLatin1(SiteLatitudeLabel), latitude);
    form->addRow(QString::fromLatin1(SiteLongitudeLabel), longitude);
    form->addRow(QString::fromLatin1(SiteFolderLabel), folder);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    // The accept role leads to the accept() below, and being the default button lets Enter in an
    // edit do the same.
    buttons->addButton(QString::fromLatin1(MakeMapsText), QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSiteMapsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CSiteMapsDlg::accept() {
    const SiteSettings typed{latitude->text().toStdString(), longitude->text().toStdString(),
                             folder->text().toStdString()};
    SiteMapRequest request;
    const SiteFieldCheck check =
        ReadSiteFields(typed.latitude, typed.longitude, typed.folder, request);
    // One wrong field is reported per attempt. Its text is selected so that typing replaces it,
    // and nothing has been made or closed by then.
    if (check.wrong != SiteField::None) {
        messages.ShowMessageBox(this, QString::fromStdString(check.message),
                                MessageIcon::Exclamation, MessageButtons::Ok);
        QLineEdit* edit = check.wrong == SiteField::Latitude    ? latitude
                          : check.wrong == SiteField::Longitude ? longitude
                                                                : folder;
        edit->setFocus();
        edit->selectAll();
        return;
    }
    // Receives the texts as typed as well as the checked request and folder. The call finishes
    // before the dialog closes, so on failure the user can correct the fields and try again.
    const Status made = makeMaps(typed, request, check.folder);
    if (!made.Ok()) {
        messages.ShowMessageBox(this, QString::fromStdString(made.Message()), MessageIcon::Stop,
                                MessageButtons::Ok);
        return;
    }
    // The base version closes the dialog; a plain accept() would call this method again.
    QDialog::accept();
}

}  // namespace glint
