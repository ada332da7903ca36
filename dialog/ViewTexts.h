// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace glint {

// Texts that every view shows outside the dialog templates, so that the views say the same.
inline constexpr char AboutMenuText[] = "&About Glintreel...";
inline constexpr char SiteMapsMenuText[] = "Make maps for my site...";
inline constexpr char SiteMapsTitle[] = "Make maps for my site";
// The pieces are joined into one string, so each piece but the last ends with the space between
// the words.
inline constexpr char SiteMapsExplanation[] =
    "Writes map-100mi.bmp, map-200mi.bmp and map-300mi.bmp of the area around the detector, "
    "drawn from the GSHHG shoreline data at the scale of each range, and puts them into the "
    "three map fields.";
// The letter after "&" is the access key by the Windows convention. The texts of the site window
// use L, o, F and M; a new one needs a letter of its own.
inline constexpr char SiteLatitudeLabel[] = "&Latitude (degrees):";
inline constexpr char SiteLongitudeLabel[] = "L&ongitude (degrees):";
inline constexpr char SiteFolderLabel[] = "&Folder:";
// The hints give the same examples, 46.2 and 6.15, as the messages of ReadSiteFields; change them
// together.
inline constexpr char SiteLatitudeHint[] = "46.2 (north positive)";
inline constexpr char SiteLongitudeHint[] = "6.15 (east positive)";
inline constexpr char MakeMapsText[] = "&Make maps";
inline constexpr char MakingMapsTitle[] = "Making maps";
inline constexpr char ReadingShorelineText[] = "Reading the shoreline data...";
inline constexpr char PreviewTitle[] = "Glintreel preview";
inline constexpr char PlayText[] = "Play";
inline constexpr char PauseText[] = "Pause";

}  // namespace glint
