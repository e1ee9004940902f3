// The main window's own menu commands: they end the session, switch, repair
// or close the company, or arrange the window, and open no screen of the
// books. The tests that walk the whole menu pass over them; the main
// window's tests drive them.
#pragma once

#include <set>
#include <string>

namespace veltrano::test {

inline const std::set<std::string> kWindowCommands{
    "mnu_selectcompany", "mnu_closecompany", "mnu_repair",         "mnu_compact",       "mnu_Logout",
    "mnu_exit",          "mnu_toolbar",      "mnu_statusbar",      "mnu_BusProChart",   "mnu_cascade",
    "mnu_horizontaltile", "mnu_verticaltile", "mnu_arrangeicons", "mnu_closeall",      "mnu_ViewHelp",
};

}  // namespace veltrano::test
