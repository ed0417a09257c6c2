// Runs a libFuzzer target without libFuzzer: first the inputs kept in the
// given files (or every file of the given folders: reproducers of faults
// found before), then seeded random inputs and mutations of earlier ones,
// so every test run exercises the parser. Each run draws a new seed and
// prints it first; the seed given on the command line or in ZVK_FUZZ_SEED
// repeats that run's inputs ("-" for the seed: a new one, or the variable's).
// Usage: fuzz_target [iterations] [seed|-] [file or folder ...]
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void RunFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(input.data(), input.size());
}

void RunKeptInputs(const std::filesystem::path& place) {
  if (!std::filesystem::exists(place)) return;  // a target with nothing kept
  if (!std::filesystem::is_directory(place)) return RunFile(place);
  for (const auto& entry : std::filesystem::directory_iterator(place))
    if (entry.is_regular_file()) RunFile(entry.path());
}

}  // namespace

int main(int argc, char** argv) {
  long iterations = argc > 1 ? std::atol(argv[1]) : 10000;
  const char* given = argc > 2 && std::string_view(argv[2]) != "-" ? argv[2] : std::getenv("ZVK_FUZZ_SEED");
  const unsigned seed =
      given && *given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  // Printed before the first input, so a run that crashes still tells it.
  std::printf("%s: %ld inputs from seed %u (ZVK_FUZZ_SEED=%u repeats them)\n", argv[0], iterations, seed, seed);
  std::fflush(stdout);
  for (int i = 3; i < argc; ++i) RunKeptInputs(argv[i]);
  std::mt19937 random(seed);
  // Text-like bytes are far more likely to reach deep into line parsers.
  const std::uint8_t alphabet[] = "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ-:/.\r\n\t\x1b[O;~";
  std::vector<std::uint8_t> input;
  for (long i = 0; i < iterations; ++i) {
    if (i % 8 == 0 || input.empty()) {
      input.resize(random() % 512);
      for (auto& b : input)
        b = (random() % 4 == 0) ? static_cast<std::uint8_t>(random())
                                : alphabet[random() % (sizeof alphabet - 1)];
    } else {
      int edits = 1 + static_cast<int>(random() % 4);
      for (int e = 0; e < edits; ++e) {
        std::size_t at = input.empty() ? 0 : random() % input.size();
        switch (random() % 3) {
          case 0:
            if (!input.empty()) input[at] = static_cast<std::uint8_t>(random());
            break;
          case 1:
            input.insert(input.begin() + static_cast<long>(at), alphabet[random() % (sizeof alphabet - 1)]);
            break;
          default:
            if (!input.empty()) input.erase(input.begin() + static_cast<long>(at));
        }
      }
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  return 0;
}
