// EncryptedPlayerData_1_3.h -- the wrapper of the older playerData.xml.
#pragma once

#include <string>

namespace cg {

struct EncryptedPlayerData_1_3 {
  std::string encryptedData;
};

}  // namespace cg
