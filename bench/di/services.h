#pragma once
// The services of the container benchmark: 500 interfaces, each with one class that takes two
// earlier services. Their bindings and hand-written wiring are split over several translation
// units (services_part.cpp.in) so that the benchmark builds in parallel.

#include <array>
#include <memory>
#include <utility>

#include "engine/di/container.h"

namespace bench_di {
namespace di = engine::di;

constexpr int kServices = 500;
constexpr int kParts = 5;
constexpr int kPerPart = kServices / kParts;
constexpr int kNonLazyEvery = 5;

template <int N>
struct IService {
  virtual ~IService() = default;
  virtual int Value() const = 0;
};

template <int N>
struct Service final : IService<N> {
  using Inject = di::Deps<IService<N - 1>, IService<N / 2>>;
  Service(std::shared_ptr<IService<N - 1>> previous, std::shared_ptr<IService<N / 2>> half)
      : previous(std::move(previous)), half(std::move(half)) {}
  int Value() const override { return 1; }
  std::shared_ptr<IService<N - 1>> previous;
  std::shared_ptr<IService<N / 2>> half;
};

template <>
struct Service<0> final : IService<0> {
  int Value() const override { return 1; }
};

/// The hand-written composition: every service made in dependency order and kept.
struct Wiring {
  std::array<std::shared_ptr<void>, kServices> services;
  template <int N>
  std::shared_ptr<IService<N>> Get() const {
    return std::static_pointer_cast<IService<N>>(services[N]);
  }
};

/// Each part handles services [Part * kPerPart, (Part + 1) * kPerPart).
template <int Part>
void BindPart(di::Container& container);
template <int Part>
int ResolvePart(di::Container& container);
template <int Part>
void MakePart(Wiring& wiring);
template <int Part>
int ReadPart(const Wiring& wiring);

template <int N>
void BindOne(di::Container& container) {
  auto binding = container.Bind<IService<N>>().template To<Service<N>>();
  binding.AsSingle();
  if (N % kNonLazyEvery == 0) {
    binding.NonLazy();
  }
}

template <int N>
void MakeOne(Wiring& wiring) {
  std::shared_ptr<IService<N>> made;
  if constexpr (N == 0) {
    made = std::make_shared<Service<0>>();
  } else {
    made = std::make_shared<Service<N>>(wiring.template Get<N - 1>(), wiring.template Get<N / 2>());
  }
  wiring.services[N] = std::move(made);
}

template <int First, int... I>
void BindRange(di::Container& container, std::integer_sequence<int, I...>) {
  (BindOne<First + I>(container), ...);
}
template <int First, int... I>
int ResolveRange(di::Container& container, std::integer_sequence<int, I...>) {
  return (container.Resolve<IService<First + I>>()->Value() + ...);
}
template <int First, int... I>
void MakeRange(Wiring& wiring, std::integer_sequence<int, I...>) {
  (MakeOne<First + I>(wiring), ...);
}
template <int First, int... I>
int ReadRange(const Wiring& wiring, std::integer_sequence<int, I...>) {
  return (wiring.template Get<First + I>()->Value() + ...);
}

/// Every part's bindings, resolutions and hand-made objects, one call each.
template <int... Part>
void BindAll(di::Container& container, std::integer_sequence<int, Part...>) {
  (BindPart<Part>(container), ...);
}
template <int... Part>
int ResolveAll(di::Container& container, std::integer_sequence<int, Part...>) {
  return (ResolvePart<Part>(container) + ...);
}
template <int... Part>
void MakeAll(Wiring& wiring, std::integer_sequence<int, Part...>) {
  (MakePart<Part>(wiring), ...);
}
template <int... Part>
int ReadAll(const Wiring& wiring, std::integer_sequence<int, Part...>) {
  return (ReadPart<Part>(wiring) + ...);
}

using Parts = std::make_integer_sequence<int, kParts>;

}  // namespace bench_di
