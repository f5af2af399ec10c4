#pragma once
// Why a shop's money moved: the shop's statement sorts every payment by it.

/// Why a shop's money moved: a customer paid, the closing rent, a clerk's wage, or anything else.
enum class ShopMoneyKind { Other, Customer, Rent, Wage };
