#pragma once
// Where the setup files lie and how they are copied and loaded: working copies under
// C:\VARELO\DADOS, masters in the server folder's DADOS, last good copies as xSETUPn.CFG.
#include <string>

#include "core/context.h"

namespace till {

// C:\VARELO\DADOS\ + name.
std::string dataFile(const std::string& name);
// Server folder + "DADOS\" + name.
std::string serverFile(const Context& ctx, const std::string& name);
// Server data folder (SETUP2[2]) + "DADOS\" + name.
std::string serverDataFile(const Context& ctx, const std::string& name);
// First line of a file (a version stamp), "" when it cannot be read.
std::string stampOf(const std::string& path);

// Copies the server's SETUP0/3/5 over the working copies, and over the backups when asked.
void copySetup035FromServer(const Context& ctx, bool backups);
// Copies the server's SETUP0/3/5 over the backups xSETUP0/3/5 only.
void copySetup035BackupsFromServer(const Context& ctx);
// Copies the backups xSETUP0/3/5 over the working copies.
void restoreSetup035Backups();
// Loads SETUP0 from the working copy; SETUP0[100] is forced to "N" at every load.
void loadSETUP0(Context& ctx);
// Loads SETUP1 from the working copy and fills the values derived from it.
void loadSETUP1(Context& ctx);
// Loads SETUP2; false when the till's own file is missing.
bool loadSETUP2(Context& ctx);

// Puts lines 1 to 10 of SETUPC.TXT (fewer leave the rest as they are) into the store
// identification SETUP0[1..10].
void loadIdentificationLines(Context& ctx, const std::vector<std::string>& setupcLines);
// Entry n (from 1) of the accountant table, "" when it has none.
std::string accountantLine(const Context& ctx, int n);

}  // namespace till
