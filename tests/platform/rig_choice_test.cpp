/*
 * Feeds ParseRigChoice the values of ZVKLOG_RIG and checks the two parts of its result, the choice
 * and the problem. A good value gives a choice and an empty problem, an unset or empty one gives
 * neither, and a bad one gives a problem and no choice. The caller can thus tell a rig left out on
 * purpose from a mistyped one.
 */
#include "platform/rig/rig_choice.h"

#include <gtest/gtest.h>

namespace zvk::platform::rig {
namespace {

TEST(RigChoice, ValuesThatNameARadio) {
  struct Case {
    const char* value;
    RigChoice choice;
  };
  // A baud rate of 0 stands for none given. In the 2028 cases the last part, 1.0-port0, is not all
  // digits and stays in the path, while a further :4800 is split off as the rate. For rigctld the
  // host defaults to localhost and the port to 4532, each on its own.
  const Case cases[] = {
      {"3073:/dev/ttyUSB0:19200", {3073, "/dev/ttyUSB0", 19200}},
      {"1:/dev/ttyS0", {1, "/dev/ttyS0", 0}},
      // A device path with colons of its own; only a last part of digits is the baud rate.
      {"2028:/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0",
       {2028, "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0", 0}},
      {"2028:/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0:4800",
       {2028, "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0", 4800}},
      {"rigctld", {kRigctldModel, "localhost:4532", 0}},
      {"rigctld:shack-pc", {kRigctldModel, "shack-pc:4532", 0}},
      {"rigctld:127.0.0.1:4533", {kRigctldModel, "127.0.0.1:4533", 0}},
  };
  for (const Case& c : cases) {
    const RigChoiceResult result = ParseRigChoice(c.value);
    // Checked before the choice, so that a value wrongly refused shows its message before the
    // assertion below ends the test.
    EXPECT_EQ(result.problem, "") << c.value;
    ASSERT_TRUE(result.choice) << c.value;
    EXPECT_EQ(*result.choice, c.choice) << c.value;
  }
}

TEST(RigChoice, UnsetOrEmptyIsNoRigWithoutAMessage) {
  // The first is an optional without a value, the second holds an empty string; both must give the
  // same result.
  for (const std::optional<std::string_view> value : {std::optional<std::string_view>{}, std::optional<std::string_view>{""}}) {
    const RigChoiceResult result = ParseRigChoice(value);
    EXPECT_FALSE(result.choice);
    EXPECT_EQ(result.problem, "");
  }
}

TEST(RigChoice, BadValuesGiveOneMessageAndNoRig) {
  struct Case {
    // A std::string rather than a C string, because one value holds a zero byte: with its length
    // of 18 given, the part after the zero reaches the parser too.
    std::string value;
    // Null where only the general form of the message is checked, by the assertions at the end of
    // the loop.
    const char* message;
  };
  const Case cases[] = {
      {"ttyUSB0", "ZVKLOG_RIG \"ttyUSB0\": neither MODEL:DEVICE[:BAUD] (such as 3073:/dev/ttyUSB0:19200) nor "
                  "rigctld[:HOST[:PORT]]; going on without a rig"},
      {"0:/dev/ttyUSB0", nullptr},
      {"-5:/dev/ttyUSB0", nullptr},
      {"9999999:/dev/ttyUSB0", nullptr},
      {"3073", nullptr},
      {"3073:", "ZVKLOG_RIG \"3073:\": the device is no path such as /dev/ttyUSB0; going on without a rig"},
      {"3073:ttyUSB0", nullptr},
      {"3073:/dev/ttyUSB0:12345", "ZVKLOG_RIG \"3073:/dev/ttyUSB0:12345\": the baud rate is none of 1200, 2400, "
                                  "4800, 9600, 19200, 38400, 57600, 115200; going on without a rig"},
      {"rigctld:", nullptr},
      {"rigctld:host:0", nullptr},
      {"rigctld:host:65536", nullptr},
      {"rigctld:host:45x", nullptr},
      {"rigctld:ho_st", nullptr},
      {"rigctlx", nullptr},
      {"3073:/dev/tty USB0", "ZVKLOG_RIG \"3073:/dev/tty?USB0\": holds a blank or a character that is not "
                             "printable ASCII; going on without a rig"},
      {std::string("3073:/dev/ttyUSB0\x1b[2J", 21), nullptr},
      {"3073:/dev/ttyUSB\xd0\x9f", nullptr},
      {std::string("3073:/dev/tty\0USB0", 18), nullptr},
  };
  for (const Case& c : cases) {
    const RigChoiceResult result = ParseRigChoice(c.value);
    EXPECT_FALSE(result.choice) << c.value;
    if (c.message) {
      EXPECT_EQ(result.problem, c.message);
    }
    EXPECT_TRUE(result.problem.starts_with("ZVKLOG_RIG \"")) << result.problem;
    EXPECT_TRUE(result.problem.ends_with("; going on without a rig")) << result.problem;
    // The message shows only printable characters and fits the message window.
    for (char ch : result.problem) EXPECT_TRUE(ch >= ' ' && ch < 127) << c.value;
    // The limit covers the whole line, including the value quoted in it.
    EXPECT_LE(result.problem.size(), 148u) << result.problem;
  }
}

}  // namespace
}  // namespace zvk::platform::rig
