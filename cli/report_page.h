#pragma once

#include <string_view>

// The report page's script and style, kept in report_page.js and report_page.css and embedded
// when the program is built.

/// The page's script, as its one <script> element holds it.
extern const std::string_view kReportPageScript;
/// The script's hash as a Content-Security-Policy source allows it: sha256-, then base64.
extern const std::string_view kReportPageScriptHash;
/// The page's style, as its one <style> element holds it.
extern const std::string_view kReportPageStyle;
/// The style's hash as a Content-Security-Policy source allows it.
extern const std::string_view kReportPageStyleHash;
