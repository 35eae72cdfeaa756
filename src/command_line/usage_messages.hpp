#pragma once

#include <string_view>

#include "command_line/command_line.hpp"
#include "report/messages.hpp"

// What is wrong with the arguments, one line on standard error ending with where to learn more.
namespace caliber {

void write_usage_error(const MessageOutput& errors, const UsageError& error);
void write_unknown_encoding(const MessageOutput& errors, std::string_view name);

}  // namespace caliber
