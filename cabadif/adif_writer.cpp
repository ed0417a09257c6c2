#include "cabadif/adif_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "cabadif/cabrillo_line.h"
#include "cabadif/short_copy.h"
#include "common/exits.h"
#include "common/text_file.h"

namespace zvk::cabadif {

namespace {

// Writes items into room made at the end of a text, without a check per
// character: the room is counted from the values before.
class ItemWriter {
 public:
  ItemWriter(std::string& out, std::size_t room) : out_(out), start_(out.size()) {
    out_.resize(start_ + room);
    at_ = out_.data() + start_;
  }
  ~ItemWriter() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }

  // prefix ("<NAME:"), the value's length, ">", the value and what follows.
  template <std::size_t N, std::size_t M = 2>
  void Item(const char (&prefix)[N], std::string_view value, const char (&after)[M] = " ") {
    std::memcpy(at_, prefix, N - 1);
    at_ += N - 1;
    std::size_t length = value.size();
    if (length < 10) {
      *at_++ = static_cast<char>('0' + length);
    } else if (length < 100) {
      *at_++ = static_cast<char>('0' + length / 10);
      *at_++ = static_cast<char>('0' + length % 10);
    } else {
      at_ = std::to_chars(at_, at_ + 20, length).ptr;
    }
    *at_++ = '>';
    at_ = CopyShort(at_, value);
    std::memcpy(at_, after, M - 1);
    at_ += M - 1;
  }
  void Put(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }

 private:
  std::string& out_;
  std::size_t start_;
  char* at_;
};

// Room for one item: "<", the name, ":", the length, ">", the value and what follows.
constexpr std::size_t kItemRoom = 1 + 8 + 1 + 20 + 1 + 2;

// Room for the longest megahertz text: 20 digits, a point and 3 decimals.
constexpr std::size_t kMegahertzRoom = 24;

// Writes the megahertz text of a kilohertz text at out and returns its end;
// nullptr for a text that is not a whole number.
char* WriteMegahertz(std::string_view kilohertz, char* out) {
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (kilohertz.empty() || !std::all_of(kilohertz.begin(), kilohertz.end(), is_digit)) return nullptr;
  unsigned long khz = 0;
  if (std::from_chars(kilohertz.data(), kilohertz.data() + kilohertz.size(), khz).ec != std::errc() ||
      khz > static_cast<unsigned long>(std::numeric_limits<long>::max()))
    return nullptr;
  out = std::to_chars(out, out + 20, khz / 1000).ptr;
  if (unsigned long decimals = khz % 1000) {
    char digits[] = {'.', static_cast<char>('0' + decimals / 100),
                     static_cast<char>('0' + decimals / 10 % 10), static_cast<char>('0' + decimals % 10)};
    std::size_t length = sizeof digits;
    while (digits[length - 1] == '0') --length;
    out = std::copy_n(digits, length, out);
  }
  return out;
}

}  // namespace

std::optional<std::string> MegahertzText(std::string_view kilohertz) {
  char text[kMegahertzRoom];
  char* end = WriteMegahertz(kilohertz, text);
  if (!end) return std::nullopt;
  return std::string(text, end);
}

std::string HeaderText(std::string_view text) {
  std::string safe(text);
  std::erase(safe, '<');
  return safe;
}

void WriteAdifHeader(std::string& out) {
  out += "ADIF export from CABRILLO format.\r\n";
  out += "Made by cabadif, the Cabrillo to ADIF converter of zvklog.\r\n";
  out += "\r\n";
}

void WriteContestLine(std::string& out, std::string_view contest) {
  out += "Contest: ";
  out += HeaderText(contest);
  out += "\r\n";
}

void WriteAdifHeaderEnd(std::string& out, std::string_view input_file_name) {
  out += "Sourse :\"";
  out += HeaderText(input_file_name);
  out += "\"\r\n\r\n<EOH>\r\n";
}

void WriteAdifRecord(std::string& out, std::string_view record_text) {
  WriteAdifRecord(out, SplitRecordFields(record_text));
}

void WriteAdifRecord(std::string& out, const RecordFieldViews& f) {
  char megahertz[kMegahertzRoom];
  char* megahertz_end = WriteMegahertz(f[kFrequency], megahertz);
  constexpr std::string_view kQsl = "<QSL_SENT:1>N <QSL_RCVD:1>N\r\n<EOR>\r\n";
  std::size_t values = 0;
  for (std::string_view field : f) values += field.size();
  // Every value at most twice (time and report are), and the megahertz.
  std::size_t room = 14 * kItemRoom + 2 * values + kMegahertzRoom + kQsl.size();
  ItemWriter w(out, room);
  w.Item("<CALL:", f[kCall]);
  w.Item("<QSO_DATE:", f[kDate]);
  w.Item("<TIME_ON:", f[kTime]);
  w.Item("<TIME_OFF:", f[kTime], "\r\n");
  if (megahertz_end) w.Item("<FREQ:", {megahertz, megahertz_end});
  w.Item("<BAND:", f[kBand]);
  w.Item("<MODE:", f[kMode]);
  w.Item("<RST_SENT:", f[kReport]);
  w.Item("<RST_RCVD:", f[kReport], "\r\n");
  w.Item("<NR_SENT:", f[kSent]);
  w.Item("<NR_RCVD:", f[kReceived]);
  if (!f[kQth].empty()) w.Item("<QTH:", f[kQth]);
  w.Put(kQsl);
}

std::string AdifRecordLines(std::string_view record_text) {
  std::string lines;
  WriteAdifRecord(lines, record_text);
  return lines;
}

namespace {
// A write of this size or more leaves little to gain from fewer calls.
constexpr std::size_t kWriteSize = 1 << 20;
}  // namespace

AdifFile::AdifFile(std::filesystem::path file) : file_(std::move(file)) {
  do {
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) ThrowIoError("create", DisplayName(file_));
  struct stat info {};
  regular_ = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
  // One record more than the write size fits without growing.
  buffer_.reserve(kWriteSize + 4096);
}

AdifFile::~AdifFile() {
  if (fd_ < 0) return;
  // Left by an error: the file holds what was written, as a truncated one would.
  if (regular_) (void)::ftruncate(fd_, written_);
  ::close(fd_);
}

void AdifFile::WriteWhenFull() {
  if (buffer_.size() >= kWriteSize) WriteBuffer();
}

void AdifFile::Write(std::string_view text) {
  WriteBuffer();
  WriteAll(text);
}

void AdifFile::WriteBuffer() {
  WriteAll(buffer_);
  buffer_.clear();
}

void AdifFile::WriteAll(std::string_view rest) {
  while (!rest.empty()) {
    ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int error = n < 0 ? errno : EIO;
      // No rest of the file written over stays behind what was written.
      if (regular_) (void)::ftruncate(fd_, written_);
      ThrowIoError("write", DisplayName(file_), error);
    }
    written_ += n;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

void AdifFile::Close() {
  if (fd_ < 0) return;
  WriteBuffer();
  if (regular_ && ::ftruncate(fd_, written_) != 0) ThrowIoError("write", DisplayName(file_));
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowIoError("write", DisplayName(file_));
}

}  // namespace zvk::cabadif
