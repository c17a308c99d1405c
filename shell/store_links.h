// The store pages of the team's two other apps, opened from the credits page.
// They are opened through the platform's own URL handler, never a shell.
#pragma once

namespace store_links {
inline constexpr const char* pelli = "https://play.google.com/store/apps/details?id=com.monsterarena.pelli";
inline constexpr const char* quaddle = "https://play.google.com/store/apps/details?id=com.monsterarena.quaddle";
}  // namespace store_links
