#pragma once
// `tamo lang check`: every language table of the data folder holds exactly English's keys, no
// key twice and no empty value, and only characters its language's font can draw. Each fault is
// one line naming the file, the key and what is wrong.
#include <ostream>
#include <string>

namespace tamo {

// 0 when every table is sound, 1 when one has a fault.
int RunLanguageCheck(const std::string& dataDir, std::ostream& out);

}  // namespace tamo
