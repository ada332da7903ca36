// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/CSiteMapsDlg.h"

#include <commctrl.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <string>

#include "dialog/SiteMapFields.h"
#include "dialog/ViewTexts.h"
#include "io/WideText.h"

namespace glint {

namespace {

// Asks for a latitude, a longitude and a folder, and has the site maps made from them.
// OnInitDialog fills the fields from the given settings, and OK leads to MakeMaps, which checks
// the text, passes it to the `makeMaps` callback and closes the dialog only on success. After a
// wrong field or a failed run the dialog stays open with what was typed.
enum SiteMapsId : int {
    LatitudeId = 1100,
    LongitudeId = 1101,
    SiteFolderId = 1102,
};

// Laid out in dialog units; the labels come before their edits so that their mnemonics lead
// to them.
const DialogTemplate& SiteMapsTemplate() {
    using enum ControlKind;
    // Built once, at the first call, so the returned reference stays valid. The folder edit (90 +
    // 165) and Cancel (205 + 50) both end at 255, leaving 7 of the 262 units as margin.
    static const DialogTemplate dialog{
        0,
        SiteMapsTitle,
        262,
        110,
        {
            {NoControlId, StaticText, SiteMapsExplanation, StartsGroup, 7, 7, 248, 26},
            {NoControlId, StaticText, SiteLatitudeLabel, StartsGroup | NoWrap, 7, 42, 80, 8},
            {LatitudeId, Edit, "", StartsGroup | TabStop | Border, 90, 40, 100, 12},
            {NoControlId, StaticText, SiteLongitudeLabel, StartsGroup | NoWrap, 7, 58, 80, 8},
            {LongitudeId, Edit, "", StartsGroup | TabStop | Border, 90, 56, 100, 12},
            {NoControlId, StaticText, SiteFolderLabel, StartsGroup | NoWrap, 7, 74, 80, 8},
            {SiteFolderId, Edit, "", StartsGroup | TabStop | Border, 90, 72, 165, 12},
            {IDOK, DefaultPushButton, MakeMapsText, StartsGroup | TabStop, 151, 90, 50, 14},
            {IDCANCEL, PushButton, "Cancel", StartsGroup | TabStop, 205, 90, 50, 14},
        },
    };
    return dialog;
}

DialogFrame SiteMapsFrame() {
    return {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT, 0};
}

// %LOCALAPPDATA%\Glintreel\maps, beside the user's own shoreline data.
std::string DefaultSiteMapFolder() {
    // Stays null when the folder is not found; the result is then an empty string.
    PWSTR local = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local))) {
        folder = FromWide(std::wstring(local) + L"\\Glintreel\\maps");
    }
    // Runs on success and failure alike, as the shell requires; null is accepted.
    CoTaskMemFree(local);
    return folder;
}

}  // namespace

CSiteMapsDlg::CSiteMapsDlg(const SiteSettings& shownSite, SiteMapMaker::MakeMaps makeSiteMaps)
    : Win32Dialog(SiteMapsTemplate(), SiteMapsFrame()),
      site(shownSite),
      makeMaps(std::move(makeSiteMaps)) {}

// False leaves a message to the default handling, including commands other than OK and Cancel,
// such as the edits' change notifications.
bool CSiteMapsDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog();
            result = TRUE;  // the focus goes to the latitude, the first tab stop
            return true;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                MakeMaps();
            } else if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(Handle(), IDCANCEL);
            } else {
                return false;
            }
            result = TRUE;
            return true;
        default:
            return false;
    }
}

void CSiteMapsDlg::OnInitDialog() {
    // Has to come first, as the SetItemText calls below reach the controls through `window`.
    window.Attach(Handle());
    window.SetItemText(LatitudeId, site.latitude);
    window.SetItemText(LongitudeId, site.longitude);
    // The default stands in only for an empty folder; one from the settings is shown unchanged.
    window.SetItemText(SiteFolderId, site.folder.empty() ? DefaultSiteMapFolder() : site.folder);
    // TRUE keeps the hint visible in an empty field even while it has the focus.
    SendDlgItemMessageW(Handle(), LatitudeId, EM_SETCUEBANNER, TRUE,
                        reinterpret_cast<LPARAM>(ToWide(SiteLatitudeHint).c_str()));
    SendDlgItemMessageW(Handle(), LongitudeId, EM_SETCUEBANNER, TRUE,
                        reinterpret_cast<LPARAM>(ToWide(SiteLongitudeHint).c_str()));
    // Folder names completed as they are typed, as in the main dialog's path fields.
    SHAutoComplete(GetDlgItem(Handle(), SiteFolderId),
                   SHACF_FILESYS_DIRS | SHACF_AUTOSUGGEST_FORCE_ON);
}

void CSiteMapsDlg::MakeMaps() {
    const SiteSettings typed{window.GetItemText(LatitudeId), window.GetItemText(LongitudeId),
                             window.GetItemText(SiteFolderId)};
    SiteMapRequest request;
    const SiteFieldCheck check =
        ReadSiteFields(typed.latitude, typed.longitude, typed.folder, request);
    // One wrong field is reported at a time, and nothing is made until the check passes.
    if (check.wrong != SiteField::None) {
        window.ShowMessageBox(check.message, MessageIcon::Exclamation, MessageButtons::Ok);
        // None is ruled out above, so whatever is neither latitude nor longitude is the folder.
        const int id = check.wrong == SiteField::Latitude    ? LatitudeId
                       : check.wrong == SiteField::Longitude ? LongitudeId
                                                             : SiteFolderId;
        window.FocusItem(id);  // with its text selected, to be typed over
        return;
    }
    // The callback gets the text as typed, the request that ReadSiteFields filled in and the
    // folder the check returned.
    const Status made = makeMaps(typed, request, check.folder);
    if (!made.Ok()) {
        window.ShowMessageBox(made.Message(), MessageIcon::Stop, MessageButtons::Ok);
        return;
    }
    // IDOK becomes the dialog's result, which tells a finished run from Cancel.
    EndDialog(Handle(), IDOK);
}

}  // namespace glint
