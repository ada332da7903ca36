// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

namespace glint {

// The about box: name, version, icon and "OK"; left with "OK" or Escape.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // Centred over `owner` when it is shown.
    explicit CAboutDlg(QWidget* owner = nullptr);
};

}  // namespace glint
