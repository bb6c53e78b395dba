#pragma once
struct UIColor {};
