/*
 * Describes the module's single class to the host and builds instances of it. The class data are
 * copied from the plug-in descriptor, which is held by reference and must outlive the factory.
 * createInstance has the descriptor create the product, wraps it in a Vst3Plugin and hands out the
 * interface asked for. Exceptions from that step are caught there and become result codes, because
 * the host-facing functions are noexcept.
 */
#include "framework/vst3/vst3_factory.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

#include "framework/logging/logger.h"
#include "framework/vst3/text.h"
#include "framework/vst3/vst3_plugin.h"

namespace framework::vst3 {
namespace {

constexpr const char* kLog = "vst3";

// Fills the fields that the class info structs have in common. The class name is left to the
// callers, because its character width differs between the structs.
template <typename Info>
void fill_common(const PluginDescriptor& d, Info& info) {
  std::copy(d.vst3_class_id.begin(), d.vst3_class_id.end(), info.cid);
  info.cardinality = abi::PClassInfo::kManyInstances;
  copy_text(d.vst3_category, info.category, sizeof info.category);
}

}  // namespace

abi::tresult Vst3Factory::queryInterface(const abi::TUID interface_id, void** obj) noexcept {
  // Cleared before any check can fail, so a refused request leaves null in the host's pointer and
  // not an old value.
  if (obj != nullptr) *obj = nullptr;
  if (obj == nullptr || interface_id == nullptr) {
    log::error(kLog, "factory queryInterface: null argument");
    return abi::kInvalidArgument;
  }
  // The factory interfaces extend one another in a single chain, so one IPluginFactory3 pointer
  // serves all four ids.
  if (abi::same_uid(interface_id, abi::FUnknown::iid) || abi::same_uid(interface_id, abi::IPluginFactory::iid) ||
      abi::same_uid(interface_id, abi::IPluginFactory2::iid) ||
      abi::same_uid(interface_id, abi::IPluginFactory3::iid)) {
    *obj = static_cast<abi::IPluginFactory3*>(this);
    addRef();
    return abi::kResultOk;
  }
  return abi::kNoInterface;
}

uint32_t Vst3Factory::addRef() noexcept { return refs_.add(); }

uint32_t Vst3Factory::release() noexcept {
  const uint32_t left = refs_.drop();
  // The count is kept in a local because the object, refs_ included, is gone after the delete.
  if (left == 0) delete this;
  return left;
}

abi::tresult Vst3Factory::getFactoryInfo(abi::PFactoryInfo* info) noexcept {
  if (info == nullptr) {
    log::error(kLog, "getFactoryInfo: null info");
    return abi::kInvalidArgument;
  }
  copy_text(descriptor_.vendor, info->vendor, sizeof info->vendor);
  copy_text("", info->url, sizeof info->url);
  copy_text("", info->email, sizeof info->email);
  // Tells the host that the strings are Unicode encoded.
  info->flags = abi::PFactoryInfo::kUnicode;
  return abi::kResultOk;
}

int32_t Vst3Factory::countClasses() noexcept { return 1; }

// Shared guard of the class info getters; `call` only names the getter in the log. Index 0 is the
// one accepted because countClasses returns 1, so a second class would need changes here, there
// and in the getters, which fill from a single descriptor.
bool Vst3Factory::valid_class_index(const char* call, int32_t index, const void* info) const {
  if (info == nullptr) {
    log::writef(log::Level::Error, kLog, "%s: null info", call);
    return false;
  }
  if (index != 0) {
    log::writef(log::Level::Error, kLog, "%s: no class at index %d", call, index);
    return false;
  }
  return true;
}

abi::tresult Vst3Factory::getClassInfo(int32_t index, abi::PClassInfo* info) noexcept {
  if (!valid_class_index("getClassInfo", index, info)) return abi::kInvalidArgument;
  fill_common(descriptor_, *info);
  copy_text(descriptor_.name, info->name, sizeof info->name);
  return abi::kResultOk;
}

abi::tresult Vst3Factory::getClassInfo2(int32_t index, abi::PClassInfo2* info) noexcept {
  if (!valid_class_index("getClassInfo2", index, info)) return abi::kInvalidArgument;
  fill_common(descriptor_, *info);
  copy_text(descriptor_.name, info->name, sizeof info->name);
  info->classFlags = 0;
  copy_text(descriptor_.vst3_subcategories, info->subCategories, sizeof info->subCategories);
  copy_text(descriptor_.vendor, info->vendor, sizeof info->vendor);
  copy_text(descriptor_.version, info->version, sizeof info->version);
  copy_text(descriptor_.vst3_sdk_version, info->sdkVersion, sizeof info->sdkVersion);
  return abi::kResultOk;
}

abi::tresult Vst3Factory::getClassInfoUnicode(int32_t index, abi::PClassInfoW* info) noexcept {
  if (!valid_class_index("getClassInfoUnicode", index, info)) return abi::kInvalidArgument;
  fill_common(descriptor_, *info);
  // Name, vendor, version and SDK version are UTF-16 here, so the capacity is counted in units
  // with std::size. sizeof would give twice that number and let copy_text write past the field.
  // The subcategories remain 8-bit, where sizeof is right.
  copy_text(descriptor_.name, info->name, std::size(info->name));
  info->classFlags = 0;
  copy_text(descriptor_.vst3_subcategories, info->subCategories, sizeof info->subCategories);
  copy_text(descriptor_.vendor, info->vendor, std::size(info->vendor));
  copy_text(descriptor_.version, info->version, std::size(info->version));
  copy_text(descriptor_.vst3_sdk_version, info->sdkVersion, std::size(info->sdkVersion));
  return abi::kResultOk;
}

// The context is not stored, so no reference to it is taken.
abi::tresult Vst3Factory::setHostContext(abi::FUnknown*) noexcept { return abi::kResultOk; }

abi::tresult Vst3Factory::createInstance(abi::FIDString cid, abi::FIDString interface_id, void** obj) noexcept {
  if (obj == nullptr || cid == nullptr || interface_id == nullptr) {
    log::error(kLog, "createInstance: null argument");
    if (obj != nullptr) *obj = nullptr;
    return abi::kInvalidArgument;
  }
  *obj = nullptr;
  // Checked before anything is built, so an unknown class id costs no product instance.
  if (!abi::same_uid(cid, descriptor_.vst3_class_id)) {
    log::error(kLog, "createInstance: unknown class id");
    return abi::kInvalidArgument;
  }
  Vst3Plugin* instance = nullptr;
  try {
    // The unique_ptr owns the product until the Vst3Plugin takes it over, so an exception in
    // between still destroys it.
    std::unique_ptr<Plugin> plugin = descriptor_.create();
    if (plugin == nullptr) {
      log::error(kLog, "createInstance: the product created no plug-in");
      return abi::kInternalError;
    }
    instance = new Vst3Plugin(descriptor_, std::move(plugin));
  } catch (const std::exception& e) {
    // Every std::exception is answered as out of memory, whatever its type; the log keeps the
    // actual text.
    log::writef(log::Level::Error, kLog, "createInstance: building the plug-in failed: %s", e.what());
    return abi::kOutOfMemory;
  } catch (...) {
    log::error(kLog, "createInstance: building the plug-in failed");
    return abi::kInternalError;
  }
  // The instance starts with one reference. On success queryInterface makes it 2 and the release
  // leaves 1 for the host; on failure the release takes it from 1 to 0 and deletes the instance.
  const abi::tresult result = instance->queryInterface(interface_id, obj);
  instance->release();  // the caller's reference, if any, is the one queryInterface took
  if (result != abi::kResultOk) log::error(kLog, "createInstance: the class offers no such interface");
  return result;
}

abi::IPluginFactory* new_factory(const PluginDescriptor& descriptor) noexcept {
  // The nothrow form turns a failed allocation into null; a plain new would throw inside a
  // noexcept function and end the process.
  auto* factory = new (std::nothrow) Vst3Factory(descriptor);
  if (factory == nullptr) log::error(kLog, "GetPluginFactory: out of memory");
  return factory;
}

}  // namespace framework::vst3
