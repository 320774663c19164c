#include "sim/paravirt.h"

#include <cstdio>
#include <string>

namespace chain65 {

namespace {

constexpr unsigned fail_value = 0xFFFF; // -1 in A/X

unsigned get_ax(const Machine &m) {
  return m.a | m.x << 8;
}

void set_ax(Machine &m, unsigned value) {
  m.a = static_cast<std::uint8_t>(value);
  m.x = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t read_word(Machine &m, unsigned address) {
  return static_cast<std::uint16_t>(bus_read(m, static_cast<std::uint16_t>(address)) |
                                    bus_read(m, static_cast<std::uint16_t>(address + 1)) << 8);
}

void write_word(Machine &m, unsigned address, unsigned value) {
  bus_write(m, static_cast<std::uint16_t>(address), static_cast<std::uint8_t>(value));
  bus_write(m, static_cast<std::uint16_t>(address + 1), static_cast<std::uint8_t>(value >> 8));
}

// The C stack pointer, a word on the zero page; its high byte wraps to $00.
unsigned c_sp(Machine &m, const Paravirt &pv) {
  return m.memory[pv.c_stack_pointer] | m.memory[static_cast<std::uint8_t>(pv.c_stack_pointer + 1)]
                                            << 8;
}

void set_c_sp(Machine &m, const Paravirt &pv, unsigned value) {
  m.memory[pv.c_stack_pointer] = static_cast<std::uint8_t>(value);
  m.memory[static_cast<std::uint8_t>(pv.c_stack_pointer + 1)] =
      static_cast<std::uint8_t>(value >> 8);
}

// The word on top of the C stack, which then drops `size` bytes.
unsigned pop_parameter(Machine &m, const Paravirt &pv, unsigned size) {
  const unsigned sp = c_sp(m, pv);
  const unsigned value = read_word(m, sp);
  set_c_sp(m, pv, sp + size);
  return value;
}

std::FILE *file_of(const Paravirt &pv, unsigned fd) {
  return fd < pv.files.size() ? pv.files[fd] : nullptr;
}

// open(name, flags, ...): the flags of cc65's fcntl.h (1 read, 2 write, 3
// both; $10 create, $20 truncate, $40 append, $80 exclusive) mapped onto the
// modes of fopen. Y holds the size of the parameters: 4 without the mode
// word, 6 with it (the mode, the permissions of a new file, is not used).
void call_open(Machine &m, Paravirt &pv) {
  pop_parameter(m, pv, static_cast<std::uint8_t>(m.y - 4)); // the mode, or nothing
  const unsigned flags = pop_parameter(m, pv, 2);
  const unsigned name_at = pop_parameter(m, pv, 2);
  std::string name;
  for (unsigned i = 0; i < 0x10000; ++i) {
    const std::uint8_t c = bus_read(m, static_cast<std::uint16_t>(name_at + i));
    if (c == 0)
      break;
    name.push_back(static_cast<char>(c));
  }
  const bool read = flags & 1, write = flags & 2, create = flags & 0x10, truncate = flags & 0x20,
             append = flags & 0x40, exclusive = flags & 0x80;
  std::FILE *f = nullptr;
  if (exclusive && (f = std::fopen(name.c_str(), "rb")) != nullptr) {
    std::fclose(f);
    return set_ax(m, fail_value);
  }
  if (!write) {
    f = read ? std::fopen(name.c_str(), "rb") : nullptr;
  } else {
    const char *mode = "r+b"; // write to a file that must be there
    if (append)
      mode = read ? "a+b" : "ab";
    else if (truncate || exclusive)
      mode = read ? "w+b" : "wb";
    f = std::fopen(name.c_str(), mode);
    if (f == nullptr && create && !append)
      f = std::fopen(name.c_str(), read ? "w+b" : "wb");
  }
  if (f == nullptr)
    return set_ax(m, fail_value);
  unsigned fd = 0;
  while (fd < pv.files.size() && pv.files[fd] != nullptr)
    ++fd;
  if (fd == pv.files.size())
    pv.files.push_back(nullptr);
  pv.files[fd] = f;
  set_ax(m, fd);
}

void call_close(Machine &m, Paravirt &pv) {
  const unsigned fd = get_ax(m);
  std::FILE *f = file_of(pv, fd);
  if (f == nullptr)
    return set_ax(m, fail_value);
  pv.files[fd] = nullptr;
  if (fd <= 2)
    return set_ax(m, std::fflush(f) == 0 ? 0 : fail_value);
  set_ax(m, std::fclose(f) == 0 ? 0 : fail_value);
}

// read(fd, buf, count): at most count bytes, fewer at the end of the file
// or, from a terminal or a pipe, as many as one line brings.
void call_read(Machine &m, Paravirt &pv) {
  const unsigned count = get_ax(m);
  const unsigned buffer = pop_parameter(m, pv, 2);
  const unsigned fd = pop_parameter(m, pv, 2);
  std::FILE *f = file_of(pv, fd);
  if (f == nullptr)
    return set_ax(m, fail_value);
  unsigned got = 0;
  if (fd == 0) {
    // A read of the standard input returns what a line brings, as read(2)
    // does on a terminal.
    for (int c; got < count && (c = std::fgetc(f)) != EOF;) {
      bus_write(m, static_cast<std::uint16_t>(buffer + got++), static_cast<std::uint8_t>(c));
      if (c == '\n')
        break;
    }
  } else {
    std::vector<std::uint8_t> data(count);
    got = static_cast<unsigned>(std::fread(data.data(), 1, count, f));
    for (unsigned i = 0; i < got; ++i)
      bus_write(m, static_cast<std::uint16_t>(buffer + i), data[i]);
  }
  if (got == 0 && std::ferror(f))
    return set_ax(m, fail_value);
  set_ax(m, got);
}

void call_write(Machine &m, Paravirt &pv) {
  const unsigned count = get_ax(m);
  const unsigned buffer = pop_parameter(m, pv, 2);
  const unsigned fd = pop_parameter(m, pv, 2);
  std::FILE *f = file_of(pv, fd);
  if (f == nullptr)
    return set_ax(m, fail_value);
  std::vector<std::uint8_t> data(count);
  for (unsigned i = 0; i < count; ++i)
    data[i] = bus_read(m, static_cast<std::uint16_t>(buffer + i));
  // What went to standard output first shows first on a terminal too.
  if (fd == 2 && pv.files.size() > 1 && pv.files[1] != nullptr)
    std::fflush(pv.files[1]);
  const std::size_t put = std::fwrite(data.data(), 1, count, f);
  set_ax(m, put == count || put > 0 ? static_cast<unsigned>(put) : fail_value);
}

// args(&argv): the argument strings and the argv array go below the C stack
// (the array first, then the strings under it), the stack pointer moves
// below them, and A/X returns argc.
void call_args(Machine &m, Paravirt &pv) {
  const unsigned argc = static_cast<unsigned>(pv.argv.size());
  const unsigned argv_at = get_ax(m);
  unsigned sp = c_sp(m, pv);
  unsigned entry = (sp - (argc + 1) * 2) & 0xFFFF;
  write_word(m, argv_at, entry);
  sp = entry;
  for (const std::string &arg : pv.argv) {
    sp = (sp - static_cast<unsigned>(arg.size()) - 1) & 0xFFFF;
    for (std::size_t i = 0; i <= arg.size(); ++i)
      bus_write(m, static_cast<std::uint16_t>(sp + i),
                i < arg.size() ? static_cast<std::uint8_t>(arg[i]) : 0);
    write_word(m, entry, sp);
    entry += 2;
  }
  write_word(m, entry, 0);
  set_c_sp(m, pv, sp);
  set_ax(m, argc);
}

} // namespace

Paravirt make_paravirt(std::uint8_t c_stack_pointer, std::vector<std::string> argv, std::FILE *in,
                       std::FILE *out, std::FILE *err) {
  Paravirt pv;
  pv.c_stack_pointer = c_stack_pointer;
  pv.argv = std::move(argv);
  pv.files = {in, out, err};
  return pv;
}

void close_files(Paravirt &pv) {
  for (std::size_t fd = 3; fd < pv.files.size(); ++fd)
    if (pv.files[fd] != nullptr)
      std::fclose(pv.files[fd]);
  pv.files.resize(3);
}

void return_from_call(Machine &m) {
  const std::uint8_t low = m.memory[static_cast<std::uint16_t>(0x100 | ++m.sp)];
  const std::uint8_t high = m.memory[static_cast<std::uint16_t>(0x100 | ++m.sp)];
  m.pc = static_cast<std::uint16_t>((low | high << 8) + 1);
}

void paravirt_call(Machine &m, Paravirt &pv) {
  switch (m.pc) {
  case 0xFFF4:
    call_open(m, pv);
    break;
  case 0xFFF5:
    call_close(m, pv);
    break;
  case 0xFFF6:
    call_read(m, pv);
    break;
  case 0xFFF7:
    call_write(m, pv);
    break;
  case 0xFFF8:
    call_args(m, pv);
    break;
  default:
    pv.exited = true;
    pv.exit_status = m.a;
    return;
  }
  return_from_call(m);
}

} // namespace chain65
