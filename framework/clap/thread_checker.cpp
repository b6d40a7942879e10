/*
 * Asks the host which thread is running, through an extension that connect must look up first.
 */
#include "framework/clap/thread_checker.h"

namespace framework::clap {

void ThreadChecker::connect(const clap_host* host) {
  host_ = host;
  check_ = nullptr;
  if (host == nullptr || host->get_extension == nullptr) return;
  const auto* check = static_cast<const clap_host_thread_check*>(host->get_extension(host, CLAP_EXT_THREAD_CHECK));
  // Kept only when both functions are present, so a non-null check_ can be called without further
  // tests.
  if (check != nullptr && check->is_main_thread != nullptr && check->is_audio_thread != nullptr) check_ = check;
}

bool ThreadChecker::is_main_thread() const { return check_ == nullptr || check_->is_main_thread(host_); }

bool ThreadChecker::is_audio_thread() const { return check_ == nullptr || check_->is_audio_thread(host_); }

}  // namespace framework::clap
