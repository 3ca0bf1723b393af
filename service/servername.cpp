#include "service/servername.h"

#include <algorithm>
#include <array>

#include "tavd/tavb.h"

namespace tavdsrv {

namespace {

constexpr std::string_view kHidden = "***";
constexpr std::string_view kBlanks = " \t\n\r\f\v";

// Whether the value of a word is to be hidden. One that is written with escapes may be any.
bool is_secret(std::string_view word) {
  constexpr std::array<std::string_view, 2> kSecrets = {"password", "secret"};
  return word.find('%') != std::string_view::npos ||
         std::any_of(kSecrets.begin(), kSecrets.end(),
                     [word](std::string_view secret) { return word.ends_with(secret); });
}

// The password of postgresql://user:password@host/database?word=value, and more where signs in it ought to
// have been escaped. Empty if there is none.
std::string_view password_of_uri(std::string_view uri) {
  const std::size_t user = std::string_view(TAVB_SERVER_URI).size();
  const std::size_t colon = uri.find(':', user);
  const std::size_t words = uri.find('?');
  std::size_t at = uri.rfind('@');
  const bool is_in_value = at != std::string_view::npos && at > words && uri.find('=', words) < at;
  if (is_in_value) at = uri.rfind('@', words);
  if (at == std::string_view::npos || colon >= at) return {};
  return uri.substr(colon + 1, at - colon - 1);
}

std::string shown_uri(std::string_view uri) {
  std::string shown;
  const std::string_view password = password_of_uri(uri);
  if (!password.empty()) {
    const auto begin = static_cast<std::size_t>(password.data() - uri.data());
    shown.append(uri.substr(0, begin)).append(kHidden);
    uri.remove_prefix(begin + password.size());
  }
  std::size_t end = std::min(uri.find('?'), uri.size());
  shown.append(uri.substr(0, end));
  while (end < uri.size()) {
    const std::size_t next = std::min(uri.find('&', end + 1), uri.size());
    const std::string_view pair = uri.substr(end, next - end);  // with the sign in front of it
    const std::size_t equals = pair.find('=');
    const bool hidden = equals != std::string_view::npos && is_secret(pair.substr(1, equals - 1));
    shown.append(hidden ? pair.substr(0, equals + 1) : pair).append(hidden ? kHidden : "");
    end = next;
  }
  return shown;
}

std::size_t skip(std::string_view text, std::string_view what, std::size_t from) {
  return std::min(text.find_first_not_of(what, from), text.size());
}

// Where a value ends: at a blank, or behind its second quotation mark. A backslash takes what follows with
// it.
std::size_t end_of_value(std::string_view words, std::size_t begin) {
  const bool quoted = begin < words.size() && words[begin] == '\'';
  for (std::size_t at = begin + (quoted ? 1 : 0); at < words.size(); ++at) {
    if (words[at] == '\\') {
      ++at;
    } else if (quoted && words[at] == '\'') {
      return at + 1;
    } else if (!quoted && kBlanks.find(words[at]) != std::string_view::npos) {
      return at;
    }
  }
  return words.size();
}

// host=... dbname=... password='...'
std::string shown_words(std::string_view words) {
  std::string shown;
  std::size_t at = 0;
  while (at < words.size()) {
    const std::size_t word = skip(words, kBlanks, at);
    const std::size_t word_end = std::min(words.find_first_of(" \t\n\r\f\v=", word), words.size());
    const std::size_t equals = skip(words, kBlanks, word_end);
    // What is no list of words may be a password too.
    if (word == words.size() || equals == words.size() || words[equals] != '=') {
      shown.append(words.substr(at, word - at)).append(word == words.size() ? "" : kHidden);
      return shown;
    }
    const std::size_t value = skip(words, kBlanks, equals + 1);
    const std::size_t end = end_of_value(words, value);
    const bool hidden = is_secret(words.substr(word, word_end - word));
    shown.append(words.substr(at, value - at)).append(hidden ? kHidden : words.substr(value, end - value));
    at = end;
  }
  return shown;
}

}  // namespace

bool has_unescaped_password(std::string_view name) {
  return name.starts_with(TAVB_SERVER_URI) &&
         password_of_uri(name).find_first_of("@/") != std::string_view::npos;
}

bool is_server_name(std::string_view name) {
  return name.starts_with(TAVB_SERVER_URI) || name.starts_with(TAVB_SERVER_HOST);
}

std::string shown_name(std::string_view name) {
  if (name.starts_with(TAVB_SERVER_URI)) return shown_uri(name);
  if (name.starts_with(TAVB_SERVER_HOST)) return shown_words(name);
  return std::string(name);
}

}  // namespace tavdsrv
