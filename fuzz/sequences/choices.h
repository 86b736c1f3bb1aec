#pragma once
// Where a sequence of user steps takes its decisions from: the bytes of a
// fuzzer's input, or a seeded generator in the tests. Every decision is a
// small number below some bound, so that any byte means something.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sequences {

class Choices {
 public:
  virtual ~Choices() = default;
  // A number in [0, bound); 0 once the source has run out.
  int Below(int bound);
  bool Chance(int percent) { return Below(100) < percent; }
  // True once every byte of a finite source was used.
  virtual bool Ended() const = 0;
  // Every byte taken from now on is also appended to bytes (null: none):
  // replayed as an input, they make the same decisions.
  void Record(std::vector<unsigned char>* bytes) { recording_ = bytes; }

 protected:
  virtual uint8_t NextByte() = 0;

 private:
  uint8_t Take();
  std::vector<unsigned char>* recording_ = nullptr;
};

// The input's bytes in order, each decision taking one.
class InputChoices final : public Choices {
 public:
  explicit InputChoices(std::span<const unsigned char> input) : input_(input) {}
  bool Ended() const override { return next_ >= input_.size(); }

 protected:
  uint8_t NextByte() override { return Ended() ? 0 : input_[next_++]; }

 private:
  std::span<const unsigned char> input_;
  size_t next_ = 0;
};

// An endless stream from a seed (splitmix64): the same seed, the same steps.
class SeededChoices final : public Choices {
 public:
  explicit SeededChoices(uint64_t seed) : state_(seed) {}
  bool Ended() const override { return false; }

 protected:
  uint8_t NextByte() override;

 private:
  uint64_t state_;
};

}  // namespace sequences
