// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

#include "mapmaker/SiteMaps.h"
#include "ui/MessageService.h"

class QLineEdit;

namespace glint {

// "Make maps for my site": asks for the detector's latitude and longitude and the folder of
// the maps; "Make maps" checks the fields and closes the dialog, accepted.
class CSiteMapsDlg : public QDialog {
    Q_OBJECT
public:
    CSiteMapsDlg(QWidget* owner, MessageService& messages);

    // The site and the folder as accepted.
    const SiteMapRequest& Request() const { return request; }
    std::string Folder() const;

    QLineEdit* LatitudeEdit() const { return latitude; }
    QLineEdit* LongitudeEdit() const { return longitude; }
    QLineEdit* FolderEdit() const { return folder; }

public slots:
    void accept() override;

private:
    MessageService& messages;
    SiteMapRequest request;
    QLineEdit* latitude;
    QLineEdit* longitude;
    QLineEdit* folder;
};

}  // namespace glint
