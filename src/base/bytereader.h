// Reading a binary structure (a registry hive, a shell item, an Order value) with every read
// bounded: what lies past the end reads as zero, or as empty.
#ifndef QUELMARO_BASE_BYTEREADER_H
#define QUELMARO_BASE_BYTEREADER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  std::size_t Size() const { return bytes_.size(); }
  // Whether `count` bytes stand at `at`, without an addition that could wrap.
  bool Has(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }

  unsigned U8(std::size_t at) const { return Has(at, 1) ? static_cast<unsigned char>(bytes_[at]) : 0u; }
  std::uint16_t U16(std::size_t at) const {
    return Has(at, 2) ? static_cast<std::uint16_t>(U8(at) | U8(at + 1) << 8) : std::uint16_t{0};
  }
  std::uint32_t U32(std::size_t at) const { return Has(at, 4) ? U16(at) | std::uint32_t{U16(at + 2)} << 16 : 0u; }
  // `count` bytes at `at`, or as many as there are.
  std::string_view Bytes(std::size_t at, std::size_t count) const {
    return at < bytes_.size() ? bytes_.substr(at, count) : std::string_view();
  }
  bool Starts(std::size_t at, std::string_view signature) const { return Bytes(at, signature.size()) == signature; }

  // Text that ends at its first zero within [at, end); `after` is where the next field starts,
  // past the terminator.
  std::string_view ZeroEnded(std::size_t at, std::size_t end, std::size_t& after) const {
    end = end < bytes_.size() ? end : bytes_.size();
    std::size_t i = at;
    while (i < end && bytes_[i] != '\0') ++i;
    after = i + 1 < end ? i + 1 : end;
    return at < end ? bytes_.substr(at, i - at) : std::string_view();
  }
  // The same of UTF-16 units.
  std::u16string ZeroEndedUtf16(std::size_t at, std::size_t end, std::size_t& after) const {
    end = end < bytes_.size() ? end : bytes_.size();
    std::u16string text;
    std::size_t i = at;
    for (; i < end && end - i >= 2; i += 2) {
      const char16_t c = U16(i);
      if (c == 0) break;
      text += c;
    }
    after = i < end && end - i >= 2 ? i + 2 : end;
    return text;
  }

 private:
  std::string_view bytes_;
};

#endif
