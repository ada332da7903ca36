// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dialog/SiteMapMaker.h"
#include "win32/Win32Dialog.h"
#include "win32/Win32DialogWindow.h"

namespace glint {

// "Make maps for my site": asks for the detector's latitude and longitude and the folder of
// the maps; "Make maps" checks the fields and makes the maps, and the dialog ends with IDOK
// once they are made. A failure leaves it open with what was typed.
class CSiteMapsDlg : public Win32Dialog {
public:
    CSiteMapsDlg(const SiteSettings& site, SiteMapMaker::MakeMaps makeMaps);

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void OnInitDialog();
    void MakeMaps();

    SiteSettings site;
    SiteMapMaker::MakeMaps makeMaps;
    Win32DialogWindow window;
};

}  // namespace glint
