// XmlStringWriter.h -- collects what pugixml writes into a string.
#pragma once

#include <cstddef>
#include <string>

#include <pugixml.hpp>

namespace cg {

struct XmlStringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, std::size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

}  // namespace cg
