menu variation
select 1013 Spider
ok
