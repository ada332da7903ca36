// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

#include "dialog/SiteMapMaker.h"
#include "ui/MessageService.h"

class QLineEdit;

namespace glint {

// "Make maps for my site": asks for the detector's latitude and longitude and the folder of
// the maps; "Make maps" checks the fields and makes the maps, and the dialog closes, accepted,
// once they are made. A failure leaves it open with what was typed.
class CSiteMapsDlg : public QDialog {
    Q_OBJECT
public:
    CSiteMapsDlg(QWidget* owner, MessageService& messages, const SiteSettings& site,
                 SiteMapMaker::MakeMaps makeMaps);

    QLineEdit* LatitudeEdit() const { return latitude; }
    QLineEdit* LongitudeEdit() const { return longitude; }
    QLineEdit* FolderEdit() const { return folder; }

public slots:
    void accept() override;

private:
    MessageService& messages;
    SiteMapMaker::MakeMaps makeMaps;
    QLineEdit* latitude;
    QLineEdit* longitude;
    QLineEdit* folder;
};

}  // namespace glint
