#pragma once
/// Forward declarations of the controller bases and binding functions (Common).

namespace Common {

class AbstractController;
template <class T>
class AbstractControllerOf;
class BindingExtensions;
template <class... Cs>
struct Contracts;
class ValidatableComponent;
class ValidatableComponentValidator;
class ValidatableComponentInstaller;
struct IgnoreValidation;

}  // namespace Common
