// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace glint {

// Texts that every view shows outside the dialog templates, so that the views say the same.
inline constexpr char AboutMenuText[] = "&About Glintreel...";
inline constexpr char SiteMapsMenuText[] = "Make maps for my site...";
inline constexpr char PreviewTitle[] = "Glintreel preview";
inline constexpr char PlayText[] = "Play";
inline constexpr char PauseText[] = "Pause";

}  // namespace glint
